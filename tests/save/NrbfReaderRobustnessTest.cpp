#include "SaveTestSupport.h"

#include "save/NrbfReader.h"
#include "save/PlayerData.h"
#include "save/PlayerDataRecord.h"

#include <cstdlib>

namespace pixelora::testing {
namespace {

const Chunk header { 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00 };

// Either a record or an error text: never both, never neither. What is salvaged from a
// record is written as a file that reads back whole, to the same values, and is written
// again byte for byte: the next start finds what this one kept.
void ExpectRecordOrError(const std::vector<std::uint8_t>& bytes)
{
    PlayerData data;
    const std::string error = PlayerDataRecord::Decode(bytes, data);
    const NrbfReader::Result read = NrbfReader::Read(bytes);
    EXPECT_EQ(read.ok, read.error.empty());
    EXPECT_LE(read.builtBytes, NrbfReader::builtBytesBase + NrbfReader::builtBytesPerByte * bytes.size());
    if (!read.ok) {
        EXPECT_FALSE(error.empty());
    }

    PlayerData salvaged;
    const PlayerDataRecord::Reading reading = PlayerDataRecord::Read(bytes, salvaged);
    if (!reading.problem.empty())
        return;
    const std::vector<std::uint8_t> mended = PlayerDataRecord::Encode(salvaged, reading.unknownMembers);
    PlayerData readBack;
    const PlayerDataRecord::Reading again = PlayerDataRecord::Read(mended, readBack);
    ASSERT_EQ(again.problem, "");
    EXPECT_FALSE(again.IsDamaged()) << again.Describe();
    EXPECT_EQ(readBack, salvaged);
    EXPECT_EQ(again.unknownMembers, reading.unknownMembers);
    EXPECT_EQ(PlayerDataRecord::Encode(readBack, again.unknownMembers), mended);
}

// How many mutated files the fuzz tests try: PIXELORA_FUZZ_RUNS for a long run.
int FuzzRuns(int usual)
{
    const char* runs = std::getenv("PIXELORA_FUZZ_RUNS");
    return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : usual;
}

// Records to mutate: this version's, one with members of a newer version (a text, a nested
// object, an array written after the record), and one with a member of another type.
std::vector<std::vector<std::uint8_t>> FuzzSeeds()
{
    PlayerData sample;
    sample.highScoreTetris = 123456;
    sample.gift = std::string(150, 'g');
    std::vector<TestMember> newer = MembersOf(PlayerDataRecord::Encode(sample));
    newer.push_back({ { "nickname", NrbfBinaryType::String, NrbfPrimitiveType::Null },
        Join({ { 0x06, 0x04, 0, 0, 0, 0x03 }, "abc" }) });
    newer.push_back({ { "stats", NrbfBinaryType::Class, NrbfPrimitiveType::Null, "Stats", 2 },
        Join({ { 0x05, 0x05, 0, 0, 0, 0x05 }, "Stats", { 0x01, 0, 0, 0, 0x04 }, "wins", { 0x00, 0x08, 0x02, 0, 0, 0 },
            { 0x09, 0, 0, 0 } }) });
    newer.push_back({ { "history", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32 },
        Join({ { 0x09, 0x06, 0, 0, 0 } }) });
    newer.push_back({ { "note", NrbfBinaryType::Object, NrbfPrimitiveType::Null }, Join({ { 0x0A } }) });
    const std::vector<std::uint8_t> history { 0x0F, 0x06, 0, 0, 0, 0x02, 0, 0, 0, 0x08, 1, 0, 0, 0, 2, 0, 0, 0 };
    std::vector<TestMember> retyped = MembersOf(PlayerDataRecord::Encode(sample));
    MemberNamed(retyped, "vibrateDuration").info.primitiveType = NrbfPrimitiveType::Int32;
    MemberNamed(retyped, "vibrateDuration").value = Int32Bytes(35);
    return { PlayerDataRecord::Encode(sample), BuildRecord(newer, history), BuildRecord(retyped) };
}

std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& random)
{
    const auto pick = [&](std::size_t limit) { return std::uniform_int_distribution<std::size_t>(0, limit)(random); };
    switch (pick(5)) {
    case 0: // flip a few bits
        for (std::size_t flips = pick(7) + 1; flips > 0 && !bytes.empty(); --flips)
            bytes[pick(bytes.size() - 1)] ^= static_cast<std::uint8_t>(1u << pick(7));
        break;
    case 1: // cut short
        bytes.resize(pick(bytes.size()));
        break;
    case 2: // insert random bytes
        for (std::size_t count = pick(15) + 1; count > 0; --count)
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())),
                static_cast<std::uint8_t>(pick(255)));
        break;
    case 3: // overwrite a run with one extreme byte
        if (!bytes.empty()) {
            const std::size_t start = pick(bytes.size() - 1);
            const std::uint8_t value = pick(1) == 0 ? 0xFF : 0x7F;
            for (std::size_t i = start; i < bytes.size() && i < start + pick(8) + 1; ++i)
                bytes[i] = value;
        }
        break;
    case 4: // repeat a slice
        if (!bytes.empty()) {
            const std::size_t start = pick(bytes.size() - 1);
            const std::size_t length = std::min(pick(40), bytes.size() - start);
            const std::vector<std::uint8_t> slice(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(start + length));
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())), slice.begin(), slice.end());
        }
        break;
    default: // random bytes after a valid header
        bytes = header.bytes;
        for (std::size_t count = pick(300); count > 0; --count)
            bytes.push_back(static_cast<std::uint8_t>(pick(255)));
        break;
    }
    return bytes;
}

TEST(NrbfReaderRobustness, MutatedFilesGiveARecordOrAnError)
{
    const std::vector<std::vector<std::uint8_t>> seeds = FuzzSeeds();
    std::mt19937 random(20261222);
    const int runs = FuzzRuns(600);
    for (int i = 0; i < runs; ++i) {
        const std::vector<std::uint8_t> bytes = Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        ExpectRecordOrError(Mutate(bytes, random));
        ExpectRecordOrError(bytes);
        if (::testing::Test::HasFailure())
            break;
    }
}

// The same mutated files, loaded as a start loads them: the start goes on, a damaged file is
// kept aside byte for byte, and the file left behind reads whole to the same values.
TEST_F(SaveManagerTest, MutatedSavedFilesAreLoadedMendedAndKept)
{
    const std::vector<std::vector<std::uint8_t>> seeds = FuzzSeeds();
    std::mt19937 random(20261223);
    const int runs = FuzzRuns(600) / 10;
    for (int i = 0; i < runs; ++i) {
        const std::vector<std::uint8_t> bytes = Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        SaveManager::ResetToDefaults();
        WriteBytes(SavedFile(), bytes);

        SaveManager::LoadFile();

        const std::vector<std::string> lines = Log::TakeLines();
        const bool keptAside = std::filesystem::exists(directory / "playerInfo.dat.damaged");
        EXPECT_EQ(lines.size(), keptAside ? 1u : 0u);
        if (keptAside) {
            EXPECT_EQ(ReadBytes(directory / "playerInfo.dat.damaged"), bytes);
        }
        PlayerData onDisk;
        ASSERT_EQ(PlayerDataRecord::Decode(ReadBytes(SavedFile()), onDisk), "");
        // The next start is an ordinary one and finds the same values.
        const auto loaded = SaveManager::DumpFields();
        SaveManager::ResetToDefaults();
        SaveManager::LoadFile();
        EXPECT_EQ(SaveManager::DumpFields(), loaded);
        EXPECT_TRUE(Log::TakeLines().empty());
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(NrbfReaderRobustness, HostileSizesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    std::vector<std::uint8_t> deepNesting = header.bytes;
    for (int i = 0; i < 200; ++i) {
        // An array of one object holding the next array.
        const std::vector<std::uint8_t> array { 0x10, static_cast<std::uint8_t>(i + 1), 0x00, 0x00, 0x00, 0x01,
            0x00, 0x00, 0x00 };
        deepNesting.insert(deepNesting.end(), array.begin(), array.end());
    }
    const Case cases[] {
        { "member count", Join({ header, { 0x05, 0x01, 0, 0, 0, 0x01 }, "P", { 0xFF, 0xFF, 0xFF, 0x7F } }),
            "member count" },
        { "negative member count", Join({ header, { 0x05, 0x01, 0, 0, 0, 0x01 }, "P", { 0xFF, 0xFF, 0xFF, 0xFF } }),
            "member count" },
        { "string length", Join({ header, { 0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07 } }),
            "longer than the limit" },
        { "length prefix of six bytes", Join({ header, { 0x06, 0x01, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01 } }),
            "length prefix" },
        { "primitive array", Join({ header, { 0x0F, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x09 } }),
            "longer than the data" },
        { "array rank", Join({ header, { 0x07, 0x01, 0, 0, 0, 0x00, 0xFF, 0xFF, 0xFF, 0x7F } }), "rank" },
        { "array elements", Join({ header, { 0x07, 0x01, 0, 0, 0, 0x02, 0x03, 0, 0, 0 },
                                { 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0 } }),
            "too many elements" },
        { "nulls past the array", Join({ header, { 0x10, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x0D, 0x03 } }),
            "past the end of the array" },
        { "deep nesting", deepNesting, "nested too deeply" },
        { "unknown class metadata", Join({ header, { 0x01, 0x02, 0, 0, 0, 0x01, 0, 0, 0 } }), "unknown class" },
        { "unknown record", Join({ header, { 0x15 } }), "unexpected record type 21" },
        { "no message end", Join({ header }), "unexpected end of data" },
    };
    for (const Case& test : cases) {
        const NrbfReader::Result read = NrbfReader::Read(test.bytes);
        EXPECT_FALSE(read.ok) << test.name;
        EXPECT_NE(read.error.find(test.error), std::string::npos) << test.name << ": " << read.error;
    }
}

// One class of 16 members with names of 4096 bytes, then `objects` objects reusing it, each
// member null.
std::vector<std::uint8_t> ManyObjectsOfOneClass(int objects)
{
    std::vector<std::uint8_t> bytes = Join({ header, { 0x0C, 0x02, 0, 0, 0, 0x01 }, "L", { 0x03, 0x01, 0, 0, 0, 0x01 }, "C",
        { 0x10, 0, 0, 0 } });
    for (int member = 0; member < 16; ++member) {
        const std::vector<std::uint8_t> name = Join({ { 0x80, 0x20 } }); // a length of 4096
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.push_back(static_cast<std::uint8_t>('a' + member));
        bytes.insert(bytes.end(), 4095, 'm');
    }
    const std::vector<std::uint8_t> tail = Join({ { 0x02, 0, 0, 0, 0x0D, 0x10 } }); // library, 16 nulls
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    for (int object = 0; object < objects; ++object) {
        const std::vector<std::uint8_t> reuse = Join({ { 0x01 }, Int32Bytes(100 + object), { 0x01, 0, 0, 0, 0x0D, 0x10 } });
        bytes.insert(bytes.end(), reuse.begin(), reuse.end());
    }
    bytes.push_back(0x0B);
    return bytes;
}

TEST(NrbfReaderRobustness, ObjectsOfOneClassShareItsNamesAndMemoryStaysWithinAMultipleOfTheFile)
{
    const NrbfReader::Result two = NrbfReader::Read(ManyObjectsOfOneClass(2));
    ASSERT_TRUE(two.ok) << two.error;
    ASSERT_EQ(two.document.classes.size(), 3u);
    EXPECT_EQ(two.document.classes[0].layout.get(), two.document.classes[2].layout.get());

    // About 110 KB: once it cost some 270 MB, a copy of every name for every object.
    const std::vector<std::uint8_t> crafted = ManyObjectsOfOneClass(4000);
    const std::size_t limit = NrbfReader::builtBytesBase + NrbfReader::builtBytesPerByte * crafted.size();
    const NrbfReader::Result forTheRecord = NrbfReader::Read(crafted, "PlayerData");
    EXPECT_TRUE(forTheRecord.ok) << forTheRecord.error;
    EXPECT_LT(forTheRecord.builtBytes, 4 * crafted.size());
    const NrbfReader::Result everything = NrbfReader::Read(crafted);
    EXPECT_LE(everything.builtBytes, limit);
    if (!everything.ok) {
        EXPECT_NE(everything.error.find("would take more than"), std::string::npos) << everything.error;
    }
    PlayerData data;
    EXPECT_EQ(PlayerDataRecord::Decode(crafted, data), "no PlayerData record in the data");
}

TEST(NrbfReaderRobustness, ManyNullsInOneRunAreCheap)
{
    // An object array of two billion nulls in five bytes is read without stepping through it.
    const std::vector<std::uint8_t> bytes = Join({ header, { 0x10, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F },
        { 0x0E, 0xFF, 0xFF, 0xFF, 0x7F }, { 0x0B } });
    const NrbfReader::Result read = NrbfReader::Read(bytes);
    EXPECT_TRUE(read.ok) << read.error;
}

} // namespace
} // namespace pixelora::testing
