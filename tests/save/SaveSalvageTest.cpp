/*
 * Feeds SaveManager hand-altered save records, then checks the values in memory, the bytes left on
 * disk and the log. Sample data is encoded, split by MembersOf, altered member by member and
 * joined again by BuildRecord, so a test can change one value and leave the rest of the record
 * well formed. SaveManager and Log hold static state, so the tests that loop over cases reset
 * both, and empty the directory, before each case.
 */
#include "SaveTestSupport.h"

#include <algorithm>
#include <functional>

namespace pixelora::testing {
namespace {

// These values differ from the defaults the cases below expect (highScoreTank 0, skin 0,
// brickRotate -90, vibrateDuration 25), so a value that was read can be told from one that fell
// back.
PlayerData SampleData()
{
    PlayerData data;
    data.highScoreTetris = 777;
    data.highScoreTank = 1000;
    data.highScoreSnakeTwo = 4242;
    data.versionCode = 3;
    data.skin = 7;
    data.brickRotate = 90;
    data.vibrateDuration = 35;
    data.gift = "https://example.test/gift";
    return data;
}

std::vector<TestMember> SampleMembers() { return MembersOf(PlayerDataRecord::Encode(SampleData())); }

// Changes the declared type and the value bytes together, because the reader takes as many bytes
// as the type says: with only one of them changed, the members that follow would be read from the
// wrong place. The member keeps its name and position.
void Retype(std::vector<TestMember>& members, std::string_view name, NrbfBinaryType binaryType,
    NrbfPrimitiveType primitiveType, std::vector<std::uint8_t> value)
{
    TestMember& member = MemberNamed(members, name);
    member.info.binaryType = binaryType;
    member.info.primitiveType = primitiveType;
    member.value = std::move(value);
}

// A string member's value is a whole record with its own object id, so "1000" under id 9 takes 10
// bytes: record type, four bytes of id, one of length, four of text. The id must be free in the
// record it goes into.
std::vector<std::uint8_t> StringRecord(std::int32_t objectId, std::string_view text)
{
    NrbfWriter writer;
    writer.WriteBinaryObjectString(objectId, text);
    return writer.Bytes();
}

// Decode reports success as an empty message, so a mended file has to read without any complaint.
// A failure is recorded but does not stop the caller, which then compares whatever was decoded.
PlayerData ReadStrictly(const std::filesystem::path& path)
{
    PlayerData read;
    EXPECT_EQ(PlayerDataRecord::Decode(ReadBytes(path), read), "") << path;
    return read;
}

// SetUp runs once per test, not once per case, so this removes the damaged copies and log lines of
// the case before. The data directory is not set again: the cases rely on ResetToDefaults leaving
// it alone.
void StartInAnEmptyDirectory(const std::filesystem::path& directory)
{
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    SaveManager::ResetToDefaults();
    Log::Clear();
}

TEST_F(SaveManagerTest, AMemberThatDoesNotReadTakesItsDefaultAndEveryOtherValueIsKept)
{
    struct Case {
        const char* name;
        // Called inside the loop, so a failed check in MembersOf is reported under the name of its
        // case.
        std::function<std::vector<std::uint8_t>()> bytes;
        // Texts that must all occur in the one log line; two bad members share a line.
        std::vector<std::string> named;
        // The sample with the values that could not be read set to their defaults.
        std::function<void(PlayerData&)> defaults;
    };
    const std::string builtInGift(SaveManager::builtInGift);
    const Case cases[] {
        { "vibrateDuration as Int32",
            [] {
                auto members = SampleMembers();
                // 35 would fit an Int64, but the value is not converted: the type differs, so the
                // default 25 is expected.
                Retype(members, "vibrateDuration", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, Int32Bytes(35));
                return BuildRecord(members);
            },
            { "vibrateDuration is not an Int64" }, [](PlayerData& data) { data.vibrateDuration = 25; } },
        { "a high score as a text",
            [] {
                auto members = SampleMembers();
                Retype(members, "highScoreTank", NrbfBinaryType::String, NrbfPrimitiveType::Null, StringRecord(9, "1000"));
                return BuildRecord(members);
            },
            { "highScoreTank is not an Int32" }, [](PlayerData& data) { data.highScoreTank = 0; } },
        { "the gift as a number",
            [] {
                auto members = SampleMembers();
                Retype(members, "gift", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, Int32Bytes(5));
                return BuildRecord(members);
            },
            { "gift is not a string" }, [&](PlayerData& data) { data.gift = builtInGift; } },
        { "two members of a newer version's types",
            [] {
                auto members = SampleMembers();
                // A Double takes eight bytes and an Int16 two, where the expected Int32 takes
                // four. The reader has to step over each by its declared type to find the members
                // after it.
                Retype(members, "skin", NrbfBinaryType::Primitive, NrbfPrimitiveType::Double,
                    Join({ { 0, 0, 0, 0, 0, 0, 0x1C, 0x40 } }));
                Retype(members, "brickRotate", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int16, Join({ { 0x5A, 0 } }));
                return BuildRecord(members);
            },
            { "skin is not an Int32", "brickRotate is not an Int32" },
            [](PlayerData& data) {
                data.skin = 0;
                data.brickRotate = -90;
            } },
        { "a whole record followed by a damaged record",
            [] { return BuildRecord(SampleMembers(), Join({ { 0x15 } })); },
            { "the data after the record is damaged: unexpected record type 21" }, [](PlayerData&) { } },
        { "a whole record without its message end",
            [] {
                // BuildRecord writes the message end last and it is a single byte, so this cuts
                // nothing from the record itself and no value falls back to a default.
                auto bytes = BuildRecord(SampleMembers());
                bytes.pop_back();
                return bytes;
            },
            { "the data after the record is damaged: unexpected end of data" }, [](PlayerData&) { } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StartInAnEmptyDirectory(directory);
        const std::vector<std::uint8_t> bytes = test.bytes();
        WriteBytes(SavedFile(), bytes);

        SaveManager::LoadFile();

        PlayerData expected = SampleData();
        test.defaults(expected);
        // No SaveFile was called: LoadFile itself must have written the mended record.
        EXPECT_EQ(ReadStrictly(SavedFile()), expected);
        EXPECT_EQ(SaveManager::highScoreSnakeTwo, 4242);
        EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged"), bytes);
        // Taking the lines also empties the log, which the check after the second load depends on.
        const std::vector<std::string> lines = Log::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        for (const std::string& named : test.named)
            EXPECT_NE(lines[0].find(named), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("kept as " + (directory / "playerInfo.dat.damaged").string()), std::string::npos) << lines[0];

        // The mended record is an ordinary file for the next start.
        SaveManager::ResetToDefaults();
        SaveManager::LoadFile();
        EXPECT_TRUE(Log::TakeLines().empty());
        EXPECT_EQ(SaveManager::highScoreTetris, 777);
    }
}

// Occupies every name a damaged copy could get, so LoadFile cannot set the file aside. From then
// on the file on disk is the sole original, and saving must leave it alone even where most values
// were read.
TEST_F(SaveManagerTest, ADamagedFileThatCannotBeKeptAsideIsNeverSavedOver)
{
    auto salvageable = SampleMembers();
    Retype(salvageable, "vibrateDuration", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, Int32Bytes(35));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // The score after loading: the default 0 if nothing could be read, 777 if just another
        // member was bad.
        std::int32_t highScoreTetris;
    };
    const Case cases[] {
        { "unreadable", Join({ "hello\n" }), 0 },
        { "one member of another type", BuildRecord(salvageable), 777 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StartInAnEmptyDirectory(directory);
        WriteBytes(directory / "playerInfo.dat.damaged", Join({ "copy 0" }));
        // With the plain name this makes 1001 taken names, .1000 being the last one tried.
        for (int copy = 1; copy <= 1000; ++copy)
            WriteBytes(directory / ("playerInfo.dat.damaged." + std::to_string(copy)), Join({ "older copy" }));
        WriteBytes(SavedFile(), test.bytes);

        SaveManager::LoadFile();
        EXPECT_EQ(SaveManager::highScoreTetris, test.highScoreTetris);
        // Gives the saves something new to write, so an unchanged file shows that they were
        // refused.
        SaveManager::highScoreTetris = 90000;
        SaveManager::SaveFile();
        // The second save shows that the refusal lasts and does not end with the first attempt.
        SaveManager::SaveFile();

        EXPECT_EQ(ReadBytes(SavedFile()), test.bytes);
        EXPECT_FALSE(std::filesystem::exists(directory / "playerInfo.dat.tmp"));
        EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged"), Join({ "copy 0" }));
        EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged.1000"), Join({ "older copy" }));
        const std::vector<std::string> lines = Log::TakeLines();
        // One line for the load and both saves together: a refused save adds none of its own.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("no free name for a damaged copy"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("left in place and not saved over in this run"), std::string::npos) << lines[0];

        // Once a copy can be kept, the next start mends the file as usual.
        std::filesystem::remove(directory / "playerInfo.dat.damaged.1000");
        SaveManager::ResetToDefaults();
        SaveManager::LoadFile();
        // The single freed name is used for the copy, and the mended file holds the score that was
        // loaded, not the 90000 that was never saved.
        EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged.1000"), test.bytes);
        EXPECT_EQ(ReadStrictly(SavedFile()).highScoreTetris, test.highScoreTetris);
    }
}

// Members a newer version might add, of every kind a record can hold.
std::vector<TestMember> NewerMembers()
{
    // The added records use the ids 4, 5 and 6, clear of the 1 to 3 of the game's own record.
    // "Stats" names library 2, which BuildRecord declares, and history is just a reference to
    // object 6, so it needs historyArray passed as the records that follow.
    auto members = SampleMembers();
    members.push_back({ { "highScoreNewGame", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32 }, Int32Bytes(4321) });
    members.push_back({ { "nickname", NrbfBinaryType::String, NrbfPrimitiveType::Null }, StringRecord(4, "Zo\xC3\xAB") });
    members.push_back({ { "ratio", NrbfBinaryType::Primitive, NrbfPrimitiveType::Double },
        Join({ { 0, 0, 0, 0, 0, 0, 0xF8, 0x3F } }) });
    // A nested object of a class of the same library: "Stats" { wins: Int32 = 9 }.
    members.push_back({ { "stats", NrbfBinaryType::Class, NrbfPrimitiveType::Null, "Stats", 2 },
        Join({ { 0x05, 0x05, 0, 0, 0, 0x05 }, "Stats", { 0x01, 0, 0, 0, 0x04 }, "wins", { 0x00, 0x08, 0x02, 0, 0, 0 },
            { 0x09, 0, 0, 0 } }) });
    // An array written after the record, as .NET writes referenced objects.
    members.push_back({ { "history", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32 }, Join({ { 0x09, 0x06, 0, 0, 0 } }) });
    members.push_back({ { "note", NrbfBinaryType::Object, NrbfPrimitiveType::Null }, Join({ { 0x0A } }) });
    return members;
}

const std::vector<std::uint8_t> historyArray { 0x0F, 0x06, 0, 0, 0, 0x03, 0, 0, 0, 0x08, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0 };

TEST_F(SaveManagerTest, MembersOfANewerVersionAreWrittenBackUnchanged)
{
    const std::vector<TestMember> newer = NewerMembers();
    WriteBytes(SavedFile(), BuildRecord(newer, historyArray));

    SaveManager::LoadFile();
    EXPECT_TRUE(Log::TakeLines().empty());
    EXPECT_FALSE(std::filesystem::exists(directory / "playerInfo.dat.damaged"));
    EXPECT_EQ(SaveManager::highScoreSnakeTwo, 4242);
    // Changing a known value makes the save differ from the file, so the unknown members have to
    // survive a real rewrite.
    SaveManager::highScoreTetris = 800;
    SaveManager::SaveFile();

    // This version's 29 members first, as always, then the newer ones exactly as they were.
    const std::vector<std::uint8_t> saved = ReadBytes(SavedFile());
    PlayerData expected = SampleData();
    expected.highScoreTetris = 800;
    EXPECT_EQ(ReadStrictly(SavedFile()), expected);
    const std::vector<TestMember> written = MembersOf(saved);
    // Stops here on a difference, since the loop below indexes both lists: 29 known members and 6
    // new ones make 35.
    ASSERT_EQ(written.size(), newer.size());
    for (std::size_t index = 29; index < newer.size(); ++index) {
        EXPECT_EQ(written[index].info.name, newer[index].info.name);
        EXPECT_EQ(written[index].info.binaryType, newer[index].info.binaryType) << newer[index].info.name;
        EXPECT_EQ(written[index].info.primitiveType, newer[index].info.primitiveType) << newer[index].info.name;
        EXPECT_EQ(written[index].info.className, newer[index].info.className) << newer[index].info.name;
        // The values hold object ids and references, so equal bytes also mean that no id was
        // renumbered.
        EXPECT_EQ(written[index].value, newer[index].value) << newer[index].info.name;
    }
    // The value of history is a reference alone, so the array it points to has to be looked for
    // separately.
    EXPECT_NE(std::search(saved.begin(), saved.end(), historyArray.begin(), historyArray.end()), saved.end());

    // Every later start and save writes the same bytes.
    SaveManager::ResetToDefaults();
    SaveManager::LoadFile();
    SaveManager::SaveFile();
    // With nothing changed, a load and a save give the same file to the byte, so ids, order and
    // trailing records do not drift from run to run.
    EXPECT_EQ(ReadBytes(SavedFile()), saved);
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(SaveManagerTest, KeptMembersKeepTheirIdsAndTheRecordTakesFreeOnes)
{
    // Another writer: root 10, its library 9, the unknown members' class in library 7, and
    // strings numbered 1 to 3 (the ids this game writes its own record with).
    auto members = SampleMembers();
    // Moves the gift to id 11, because the unknown members below take the low ids.
    MemberNamed(members, "gift").value = StringRecord(11, "https://example.test/gift");
    members.push_back({ { "nickname", NrbfBinaryType::String, NrbfPrimitiveType::Null }, StringRecord(3, "n") });
    members.push_back({ { "alias", NrbfBinaryType::String, NrbfPrimitiveType::Null }, StringRecord(2, "a") });
    // An object with id 1 and no members, whose class names library 7. With the strings 3 and 2,
    // the ids 1 to 3 now belong to unknown members.
    members.push_back({ { "stats", NrbfBinaryType::Class, NrbfPrimitiveType::Null, "Stats", 7 },
        Join({ { 0x05, 0x01, 0, 0, 0, 0x05 }, "Stats", { 0, 0, 0, 0 }, { 0x07, 0, 0, 0 } }) });
    NrbfWriter writer;
    // Written by hand because BuildRecord fixes the root as 1 and the library as 2. The root id
    // here must match that of the class record below, and both libraries come before the classes
    // that name them.
    writer.WriteSerializationHeader(10, -1, 1, 0);
    writer.WriteBinaryLibrary(9, "Elsewhere");
    writer.WriteBinaryLibrary(7, "Other, Version=1.0.0.0");
    std::vector<NrbfWriter::MemberInfo> infos;
    for (const TestMember& member : members)
        infos.push_back(member.info);
    writer.WriteClassWithMembersAndTypes(10, PlayerDataRecord::className, infos, 9);
    for (const TestMember& member : members)
        writer.WriteRaw(member.value);
    writer.WriteMessageEnd();
    WriteBytes(SavedFile(), writer.Bytes());

    SaveManager::LoadFile();
    SaveManager::SaveFile();

    EXPECT_TRUE(Log::TakeLines().empty());
    const std::vector<std::uint8_t> saved = ReadBytes(SavedFile());
    const NrbfReader::Result read = NrbfReader::Read(saved);
    ASSERT_TRUE(read.ok) << read.error;
    const NrbfDocument::ClassObject* record = read.document.FindClassByName("PlayerData");
    ASSERT_NE(record, nullptr);
    // The ids 1, 2, 3 and 7 stay with the kept members, so the record takes the lowest free ones:
    // 4 for itself, 5 for its library and 6 for the gift.
    EXPECT_EQ(record->objectId, 4);
    EXPECT_EQ(read.document.libraries.at(5), PlayerDataRecord::libraryName);
    EXPECT_EQ(read.document.libraries.at(7), "Other, Version=1.0.0.0");
    EXPECT_EQ(*read.document.FindString(6), "https://example.test/gift");
    EXPECT_EQ(*read.document.FindString(3), "n");
    EXPECT_EQ(*read.document.FindString(2), "a");
    EXPECT_EQ(ReadStrictly(SavedFile()), SampleData());
}

TEST_F(SaveManagerTest, UnknownMembersThatCannotBeWrittenBackAloneAreNamedAndTheFileKept)
{
    auto members = SampleMembers();
    // Refers to object 1, the record that contains it, so it cannot be written back as a piece of
    // its own.
    members.push_back({ { "self", NrbfBinaryType::Object, NrbfPrimitiveType::Null }, Join({ { 0x09, 0x01, 0, 0, 0 } }) });
    // Refers to object 99 (0x63), which the file does not contain.
    members.push_back({ { "missing", NrbfBinaryType::Object, NrbfPrimitiveType::Null }, Join({ { 0x09, 0x63, 0, 0, 0 } }) });
    members.push_back({ { "kept", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32 }, Int32Bytes(5) });
    const std::vector<std::uint8_t> bytes = BuildRecord(members);
    WriteBytes(SavedFile(), bytes);

    SaveManager::LoadFile();

    const std::vector<std::string> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unknown members that cannot be written back: self, missing"), std::string::npos) << lines[0];
    EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged"), bytes);
    const std::vector<TestMember> written = MembersOf(ReadBytes(SavedFile()));
    // The 29 known members and "kept"; one unknown member that cannot be written back does not
    // cost the others.
    ASSERT_EQ(written.size(), 30u);
    EXPECT_EQ(written[29].info.name, "kept");
    EXPECT_EQ(ReadStrictly(SavedFile()), SampleData());
}

} // namespace
} // namespace pixelora::testing
