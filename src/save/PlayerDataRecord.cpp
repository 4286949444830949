/*
 * Turns a PlayerData into an NRBF stream and back, and carries members it has no field for along
 * as raw bytes. One table of names and field pointers drives both directions. Reading parses the
 * stream, fills the fields by name and gathers the remaining members; these are kept only when a
 * trial encoding of them reads back the same. Encoding makes the same trial and falls back to the
 * known members alone when it fails.
 */
#include "save/PlayerDataRecord.h"

#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <variant>

namespace pixelora {

namespace {

constexpr std::int32_t headerId { -1 };

// The ids of the record's own objects. Without unknown members they are always 1, 2 and 3.
struct RecordIds {
    std::int32_t root { 1 };
    std::int32_t library { 2 };
    // The text of `gift` is an object of its own inside the record, so it needs an id beside the
    // root's.
    std::int32_t gift { 3 };
};

// Kept members come with their own ids; the record takes the first free ones, and shares this
// game's library when the members name it too (a newer version's nested objects do).
RecordIds ChooseIds(const UnknownMembers& unknownMembers)
{
    std::optional<std::int32_t> sharedLibrary;
    for (const UnknownMembers::Library& library : unknownMembers.libraries) {
        if (library.name == PlayerDataRecord::libraryName)
            sharedLibrary = library.id;
    }
    std::int32_t next = 1;
    // Each call hands out a free id and steps past it, so the order of the calls below decides who
    // gets which. With ids 2 and 3 used and 2 being the shared library, the root gets 1, the
    // library stays 2 and gift gets 4.
    auto free = [&] {
        while (unknownMembers.usedIds.contains(next))
            ++next;
        return next++;
    };
    RecordIds ids;
    ids.root = free();
    ids.library = sharedLibrary ? *sharedLibrary : free();
    ids.gift = free();
    return ids;
}

using MemberField = std::variant<std::int32_t PlayerData::*, std::int64_t PlayerData::*, std::string PlayerData::*>;

// Ties a member's name in the stream to its field. The pointer type held by the variant also
// decides the member's type in the file, so a new table line needs no other code when its type is
// one of the three.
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

// Joins several lambdas into one callable, so that std::visit picks the handler by pointer type. A
// field type without a handler does not compile.
template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers without aggregate deduction (the web toolchain's).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Just the type of the pointer matters here, so the handlers leave the parameter unnamed; the
// value is written later by WriteMemberValue.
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
                              // The writer reads no primitive type for a String member, so Null is
                              // just a filler here.
                              return NrbfWriter::MemberInfo { std::string(entry.name), NrbfBinaryType::String,
                                  NrbfPrimitiveType::Null };
                          },
                      },
        entry.field);
}

// Values are written without name or type, so the calls must follow the order in which the members
// were described. A string field takes `giftId` as its object id, which suits a table with one
// string member: a second would repeat the id.
void WriteMemberValue(NrbfWriter& writer, const PlayerData& data, const MemberField& field, std::int32_t giftId)
{
    std::visit(Overloaded {
                   [&](std::int32_t PlayerData::*member) { writer.WriteInt32(data.*member); },
                   [&](std::int64_t PlayerData::*member) { writer.WriteInt64(data.*member); },
                   [&](std::string PlayerData::*member) { writer.WriteBinaryObjectString(giftId, data.*member); },
               },
        field);
}

// The match is exact, case included. UnknownMembers::Gather gets this as its test for the members
// that the table already covers.
bool IsKnownMember(std::string_view name)
{
    return std::any_of(members.begin(), members.end(), [name](const MemberEntry& entry) { return entry.name == name; });
}

std::vector<std::uint8_t> EncodeRecord(const PlayerData& data, const UnknownMembers& unknownMembers)
{
    const RecordIds ids = ChooseIds(unknownMembers);
    std::vector<NrbfWriter::MemberInfo> memberInfos;
    memberInfos.reserve(members.size() + unknownMembers.members.size());
    for (const MemberEntry& entry : members)
        memberInfos.push_back(DescribeMember(entry));
    // The unknown members come after the known ones, both here and in the value loops below; the
    // two orders must stay the same.
    for (const UnknownMembers::Member& member : unknownMembers.members) {
        memberInfos.push_back({ member.name, member.type.binaryType, member.type.primitiveType, member.type.className,
            member.type.libraryId });
    }

    NrbfWriter writer;
    writer.WriteSerializationHeader(ids.root, headerId, 1, 0);
    writer.WriteBinaryLibrary(ids.library, PlayerDataRecord::libraryName);
    for (const UnknownMembers::Library& library : unknownMembers.libraries) {
        // A shared library was already written above under this id, so it is not declared twice.
        if (library.id != ids.library)
            writer.WriteBinaryLibrary(library.id, library.name);
    }
    writer.WriteClassWithMembersAndTypes(ids.root, PlayerDataRecord::className, memberInfos, ids.library);
    for (const MemberEntry& entry : members)
        WriteMemberValue(writer, data, entry.field, ids.gift);
    for (const UnknownMembers::Member& member : unknownMembers.members) {
        // Empty bytes stand for a null in a member whose value is a record. A primitive member's
        // value is bare bytes without a record type, so a null record there would be read as part
        // of the number.
        if (member.value.empty() && member.type.binaryType != NrbfBinaryType::Primitive)
            writer.WriteObjectNull();
        else
            writer.WriteRaw(member.value);
    }
    // Whole records go after the last member value; placed any earlier, they would be taken for
    // the value of a member.
    for (const std::vector<std::uint8_t>& record : unknownMembers.records)
        writer.WriteRaw(record);
    writer.WriteMessageEnd();
    // Bytes() refers into the local writer, so returning by value makes the copy that outlives it.
    return writer.Bytes();
}

// Returns an empty text when the value fits the field, otherwise what was wrong.
std::string TakeInteger(const NrbfDocument::Value& value, NrbfPrimitiveType wanted, std::int64_t& result)
{
    const auto* primitive = std::get_if<NrbfDocument::Primitive>(&value);
    // The type must match exactly: an Int32 is not widened for an Int64 field. A null or a
    // reference fails here too, and `result` then stays as it was.
    if (primitive == nullptr || primitive->type != wanted)
        return wanted == NrbfPrimitiveType::Int32 ? "is not an Int32" : "is not an Int64";
    result = primitive->integer;
    return {};
}

// Sets one field from its value in the stream. On a mismatch the field is left alone and the
// returned text is worded to follow the member's name, as in "skin is not an Int32".
std::string TakeMemberValue(const NrbfDocument& document, const NrbfDocument::Value& memberValue,
    const MemberField& field, PlayerData& data)
{
    return std::visit(Overloaded {
                          [&](std::int32_t PlayerData::*target) {
                              std::int64_t value = 0;
                              std::string error = TakeInteger(memberValue, NrbfPrimitiveType::Int32, value);
                              if (error.empty())
                                  data.*target = static_cast<std::int32_t>(value);
                              return error;
                          },
                          [&](std::int64_t PlayerData::*target) {
                              std::int64_t value = 0;
                              std::string error = TakeInteger(memberValue, NrbfPrimitiveType::Int64, value);
                              if (error.empty())
                                  data.*target = value;
                              return error;
                          },
                          [&](std::string PlayerData::*target) -> std::string {
                              // A null text keeps the value the field had.
                              if (std::holds_alternative<NrbfDocument::Null>(memberValue))
                                  return {};
                              // A text arrives as a reference to a string object and is looked up
                              // by id. An id that leads to no string gives the same error as a
                              // value of another type.
                              const auto* reference = std::get_if<NrbfDocument::Reference>(&memberValue);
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

// A `problem` is not counted here, so a caller that needs a faultless reading must test both, as
// WritesBack does.
bool PlayerDataRecord::Reading::IsDamaged() const
{
    return !rejectedMembers.empty() || !leftOutMembers.empty() || !damage.empty();
}

// A `problem` stands alone, since no record was read then. Otherwise the parts are joined by "; ",
// for example "member skin is not an Int32; unknown members that cannot be written back: a, b".
// The text is empty when there is nothing to tell.
std::string PlayerDataRecord::Reading::Describe() const
{
    if (!problem.empty())
        return problem;
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    for (const std::string& member : rejectedMembers)
        add("member " + member);
    if (!leftOutMembers.empty()) {
        std::string names;
        for (const std::string& name : leftOutMembers)
            names += (names.empty() ? "" : ", ") + name;
        add("unknown members that cannot be written back: " + names);
    }
    if (!damage.empty())
        add("the data after the record is damaged: " + damage);
    return text;
}

std::vector<std::uint8_t> PlayerDataRecord::Encode(const PlayerData& data, const UnknownMembers& unknownMembers)
{
    // Without unknown members the trial is skipped. With them the record is encoded once for the
    // trial and again for the result.
    if (unknownMembers.Empty() || !WritesBack(data, unknownMembers))
        return EncodeRecord(data, {});
    return EncodeRecord(data, unknownMembers);
}

bool PlayerDataRecord::WritesBack(const PlayerData& data, const UnknownMembers& unknownMembers)
{
    // Kept bytes come from a file of another writer: they are written only when the file made
    // with them reads back to the same values and the same kept members.
    const std::vector<std::uint8_t> bytes = EncodeRecord(data, unknownMembers);
    // Starts from the defaults, not from `data`, so a field that fails to come back shows up as a
    // difference unless it holds its default.
    PlayerData readBack;
    // ReadRecord is used because Read would call this method again without end.
    const Reading reading = ReadRecord(bytes, readBack);
    return reading.problem.empty() && !reading.IsDamaged() && readBack == data && reading.unknownMembers == unknownMembers;
}

// Fields are set in `data` as they are read, so it may be partly updated even when the reading
// reports rejected members. Decode is the variant that changes all or nothing.
PlayerDataRecord::Reading PlayerDataRecord::Read(std::span<const std::uint8_t> bytes, PlayerData& data)
{
    Reading reading = ReadRecord(bytes, data);
    // `data` is already filled here, so the trial runs with the values that came from the file,
    // plus the caller's own for members it lacked.
    if (reading.problem.empty() && !reading.unknownMembers.Empty() && !WritesBack(data, reading.unknownMembers)) {
        // They would be lost at the next save: named, so that the file is kept aside first.
        for (const UnknownMembers::Member& member : reading.unknownMembers.members)
            reading.leftOutMembers.push_back(member.name);
        // Cleared after the names are copied, so a later Encode is not handed members that failed
        // the trial. The names left behind make IsDamaged true.
        reading.unknownMembers = {};
    }
    return reading;
}

PlayerDataRecord::Reading PlayerDataRecord::ReadRecord(std::span<const std::uint8_t> bytes, PlayerData& data)
{
    Reading reading;
    // Passing the class name keeps member values for the record's class alone; other objects are
    // still checked but their values are not stored.
    const NrbfReader::Result read = NrbfReader::Read(bytes, className);
    const NrbfDocument::ClassObject* record = read.document.FindClassByName(className);
    if (record == nullptr) {
        // Two cases end here: a well-formed stream without the record, and one that broke before
        // the record was complete, where the reader's own error tells more.
        reading.problem = read.ok ? "no " + std::string(className) + " record in the data" : read.error;
        return reading;
    }
    // The record was read whole before the stream went wrong.
    if (!read.ok)
        reading.damage = read.error;

    for (const MemberEntry& entry : members) {
        const std::optional<std::size_t> member = record->FindMember(entry.name);
        // A member missing from the file is no error: the field keeps the value the caller put in
        // `data`.
        if (!member)
            continue;
        const std::string error = TakeMemberValue(read.document, record->values[*member], entry.field, data);
        // One bad member does not stop the loop, so the others are still taken and every rejected
        // one is named.
        if (!error.empty())
            reading.rejectedMembers.push_back(std::string(entry.name) + " " + error);
    }
    // Runs even when the stream broke after the record, so unknown members can be gathered from a
    // damaged file as well.
    reading.unknownMembers = UnknownMembers::Gather(bytes, read.document, *record, IsKnownMember, reading.leftOutMembers);
    return reading;
}

std::string PlayerDataRecord::Decode(std::span<const std::uint8_t> bytes, PlayerData& data)
{
    // Works on a copy that starts with the caller's values, so absent members keep them and a
    // failure leaves `data` untouched.
    PlayerData decoded = data;
    const Reading reading = Read(bytes, decoded);
    if (!reading.problem.empty())
        return reading.problem;
    // Just the first rejected member is reported. Left-out unknown members are not tested here, so
    // they do not make decoding fail.
    if (!reading.rejectedMembers.empty())
        return "member " + reading.rejectedMembers.front();
    if (!reading.damage.empty())
        return reading.damage;
    data = decoded;
    return {};
}

} // namespace pixelora
