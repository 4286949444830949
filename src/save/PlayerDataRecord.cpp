#include "save/PlayerDataRecord.h"

#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"

#include <array>
#include <variant>

namespace pixelora {

namespace {

constexpr std::int32_t rootObjectId { 1 };
constexpr std::int32_t headerId { -1 };
constexpr std::int32_t libraryId { 2 };
constexpr std::int32_t giftObjectId { 3 };

using MemberField = std::variant<std::int32_t PlayerData::*, std::int64_t PlayerData::*, std::string PlayerData::*>;

struct MemberEntry {
    std::string_view name;
    MemberField field;
};

// The members in the order they are written.
const std::array<MemberEntry, 29> members { {
    { "highScoreTetris", &PlayerData::highScoreTetris },
    { "highScoreTank", &PlayerData::highScoreTank },
    { "highScoreRacing", &PlayerData::highScoreRacing },
    { "highScoreSnake", &PlayerData::highScoreSnake },
    { "highScoreSupplementShooting", &PlayerData::highScoreSupplementShooting },
    { "highScoreShootingPlayers", &PlayerData::highScoreShootingPlayers },
    { "highScoreBrickBreaker", &PlayerData::highScoreBrickBreaker },
    { "highScoreFrog", &PlayerData::highScoreFrog },
    { "highScoreMatchThree", &PlayerData::highScoreMatchThree },
    { "highScoreTetrisTwo", &PlayerData::highScoreTetrisTwo },
    { "highScoreTetrisThree", &PlayerData::highScoreTetrisThree },
    { "highScoreTetrisFour", &PlayerData::highScoreTetrisFour },
    { "highScoreTetrisFive", &PlayerData::highScoreTetrisFive },
    { "highScoreTetrisSix", &PlayerData::highScoreTetrisSix },
    { "highScoreRacingTwo", &PlayerData::highScoreRacingTwo },
    { "highScorePingPong", &PlayerData::highScorePingPong },
    { "highScoreRacingThree", &PlayerData::highScoreRacingThree },
    { "highScoreSnakeTwo", &PlayerData::highScoreSnakeTwo },
    { "highScoreTetrisSeven", &PlayerData::highScoreTetrisSeven },
    { "audioEnabled", &PlayerData::audioEnabled },
    { "playCounts", &PlayerData::playCounts },
    { "versionCode", &PlayerData::versionCode },
    { "gift", &PlayerData::gift },
    { "deadGame", &PlayerData::deadGame },
    { "skin", &PlayerData::skin },
    { "vibration", &PlayerData::vibration },
    { "loggedPlayService", &PlayerData::loggedPlayService },
    { "brickRotate", &PlayerData::brickRotate },
    { "vibrateDuration", &PlayerData::vibrateDuration },
} };

template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers without aggregate deduction (the web toolchain's).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

NrbfWriter::MemberInfo DescribeMember(const MemberEntry& entry)
{
    return std::visit(Overloaded {
                          [&](std::int32_t PlayerData::*) {
                              return NrbfWriter::MemberInfo { std::string(entry.name), NrbfBinaryType::Primitive,
                                  NrbfPrimitiveType::Int32 };
                          },
                          [&](std::int64_t PlayerData::*) {
                              return NrbfWriter::MemberInfo { std::string(entry.name), NrbfBinaryType::Primitive,
                                  NrbfPrimitiveType::Int64 };
                          },
                          [&](std::string PlayerData::*) {
                              return NrbfWriter::MemberInfo { std::string(entry.name), NrbfBinaryType::String,
                                  NrbfPrimitiveType::Null };
                          },
                      },
        entry.field);
}

void WriteMemberValue(NrbfWriter& writer, const PlayerData& data, const MemberField& field)
{
    std::visit(Overloaded {
                   [&](std::int32_t PlayerData::*member) { writer.WriteInt32(data.*member); },
                   [&](std::int64_t PlayerData::*member) { writer.WriteInt64(data.*member); },
                   [&](std::string PlayerData::*member) { writer.WriteBinaryObjectString(giftObjectId, data.*member); },
               },
        field);
}

// Returns an empty text when the value fits the field, otherwise what was wrong.
std::string TakeInteger(const NrbfDocument::Value& value, NrbfPrimitiveType wanted, std::int64_t& result)
{
    const auto* primitive = std::get_if<NrbfDocument::Primitive>(&value);
    if (primitive == nullptr || primitive->type != wanted)
        return wanted == NrbfPrimitiveType::Int32 ? "is not an Int32" : "is not an Int64";
    result = primitive->integer;
    return {};
}

std::string TakeMemberValue(const NrbfDocument& document, const NrbfDocument::Member& member,
    const MemberField& field, PlayerData& data)
{
    return std::visit(Overloaded {
                          [&](std::int32_t PlayerData::*target) {
                              std::int64_t value = 0;
                              std::string error = TakeInteger(member.value, NrbfPrimitiveType::Int32, value);
                              if (error.empty())
                                  data.*target = static_cast<std::int32_t>(value);
                              return error;
                          },
                          [&](std::int64_t PlayerData::*target) {
                              std::int64_t value = 0;
                              std::string error = TakeInteger(member.value, NrbfPrimitiveType::Int64, value);
                              if (error.empty())
                                  data.*target = value;
                              return error;
                          },
                          [&](std::string PlayerData::*target) -> std::string {
                              // A null text keeps the value the field had.
                              if (std::holds_alternative<NrbfDocument::Null>(member.value))
                                  return {};
                              const auto* reference = std::get_if<NrbfDocument::Reference>(&member.value);
                              const std::string* text
                                  = reference == nullptr ? nullptr : document.FindString(reference->objectId);
                              if (text == nullptr)
                                  return "is not a string";
                              data.*target = *text;
                              return {};
                          },
                      },
        field);
}

} // namespace

std::vector<std::uint8_t> PlayerDataRecord::Encode(const PlayerData& data)
{
    std::vector<NrbfWriter::MemberInfo> memberInfos;
    memberInfos.reserve(members.size());
    for (const MemberEntry& entry : members)
        memberInfos.push_back(DescribeMember(entry));

    NrbfWriter writer;
    writer.WriteSerializationHeader(rootObjectId, headerId, 1, 0);
    writer.WriteBinaryLibrary(libraryId, libraryName);
    writer.WriteClassWithMembersAndTypes(rootObjectId, className, memberInfos, libraryId);
    for (const MemberEntry& entry : members)
        WriteMemberValue(writer, data, entry.field);
    writer.WriteMessageEnd();
    return writer.Bytes();
}

std::string PlayerDataRecord::Decode(std::span<const std::uint8_t> bytes, PlayerData& data)
{
    const NrbfReader::Result read = NrbfReader::Read(bytes);
    if (!read.ok)
        return read.error;
    const NrbfDocument::ClassObject* record = read.document.FindClassByName(className);
    if (record == nullptr)
        return "no " + std::string(className) + " record in the data";

    PlayerData decoded = data;
    for (const MemberEntry& entry : members) {
        const NrbfDocument::Member* member = record->FindMember(entry.name);
        if (member == nullptr)
            continue;
        const std::string error = TakeMemberValue(read.document, *member, entry.field, decoded);
        if (!error.empty())
            return "member " + std::string(entry.name) + " " + error;
    }
    data = decoded;
    return {};
}

} // namespace pixelora
