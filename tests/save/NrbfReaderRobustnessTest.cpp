#include "SaveTestSupport.h"

#include "save/NrbfReader.h"
#include "save/PlayerData.h"
#include "save/PlayerDataRecord.h"

namespace pixelora::testing {
namespace {

const Chunk header { 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00 };

// Either a record or an error text: never both, never neither.
void ExpectRecordOrError(const std::vector<std::uint8_t>& bytes)
{
    PlayerData data;
    const std::string error = PlayerDataRecord::Decode(bytes, data);
    const NrbfReader::Result read = NrbfReader::Read(bytes);
    EXPECT_EQ(read.ok, read.error.empty());
    if (!read.ok) {
        EXPECT_FALSE(error.empty());
    }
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
    PlayerData sample;
    sample.highScoreTetris = 123456;
    sample.gift = std::string(150, 'g');
    const std::vector<std::uint8_t> valid = PlayerDataRecord::Encode(sample);
    std::mt19937 random(20261222);
    for (int i = 0; i < 600; ++i) {
        const std::vector<std::uint8_t> bytes = Mutate(valid, random);
        ExpectRecordOrError(Mutate(bytes, random));
        ExpectRecordOrError(bytes);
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
