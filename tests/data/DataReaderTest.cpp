/*
 * Checks that DataReader turns JSON values into ints, floats and board cells only when they fit,
 * and otherwise throws a DataError that names the file, the dotted key and what is allowed. One
 * test feeds refused values through ErrorOf and looks for the expected text; the other reads
 * values at the ends of their ranges and absent keys with a fallback.
 */
#include "data/DataReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <string>

namespace pixelora {
namespace {

// The DataError text of a read, or "" when it succeeds.
std::string ErrorOf(const std::function<void()>& read)
{
    // Only DataError is caught, so another exception, such as one from the JSON library, fails the
    // test instead of passing for a refusal.
    try {
        read();
    } catch (const DataError& error) {
        return error.what();
    }
    return {};
}

TEST(DataReaderTest, NumbersOutsideWhatTheirUseAllowsAreRefusedNamingFileAndKey)
{
    // Some of these would wrap into range if converted before the check: 18446744073709551615 is
    // -1 as a signed 64-bit number, and 4294967296 cut to 32 bits is 0, a column on the board.
    // 1e39 fits a double but not a float.
    const nlohmann::json document = nlohmann::json::parse(R"({
        "big": 2147483648, "small": -2147483649, "huge": 18446744073709551615, "fraction": 2.5,
        "count": 0, "time": -0.5, "farTime": 1e39, "text": "7",
        "cell": [1, -2147483649], "wideCell": [4294967296, 0], "shortCell": [1], "nested": { "level": 11 } })");
    const DataReader reader("games/test.json", document);
    struct Case {
        const char* name;
        std::function<void()> read;
        std::string message;
    };
    // Bounds are inclusive: least and greatest column, then least and greatest row.
    const DataReader::CellBox board { 0, 9, 0, 19 };
    // A fallback stands in for an absent key only: count is present with 0, so the fallback 5 does
    // not rescue it.
    const Case cases[] {
        { "int above", [&] { reader.Int("big"); }, "games/test.json: big: must be a whole number from -2147483648 to 2147483647, not 2147483648" },
        { "int below", [&] { reader.Int("small"); }, "small: must be a whole number from -2147483648 to 2147483647" },
        { "unsigned", [&] { reader.Int("huge"); }, "not 18446744073709551615" },
        { "fraction", [&] { reader.Int("fraction"); }, "fraction: must be a whole number" },
        { "text", [&] { reader.IntInRange("text", 1, 9); }, "text: must be a whole number from 1 to 9, not \"7\"" },
        { "count", [&] { reader.IntInRange("count", 1, 100); }, "count: must be a whole number from 1 to 100, not 0" },
        { "fallback ignored when present", [&] { reader.IntInRange("count", 1, 100, 5); }, "from 1 to 100" },
        { "time", [&] { reader.FloatInRange("time", 0.0f, 10.0f); }, "time: must be a number from 0 to 10, not -0.5" },
        { "float overflow", [&] { reader.Float("farTime"); }, "farTime: must be a number from" },
        { "cell", [&] { reader.CellInBox("cell", reader.Raw("cell"), board); },
            "cell: [1,-2147483649] is off its board: the column must be from 0 to 9 and the row from 0 to 19" },
        { "wide cell", [&] { reader.CellInBox("wideCell", reader.Raw("wideCell"), board, "the screen"); },
            "[4294967296,0] is off the screen" },
        { "short cell", [&] { reader.CellInBox("shortCell", reader.Raw("shortCell"), board); },
            "shortCell: must be a pair of whole numbers [column, row], not [1]" },
        { "nested", [&] { reader.Child("nested").IntInRange("level", 1, 10); }, "games/test.json: nested.level: must be a whole number from 1 to 10, not 11" },
        { "missing", [&] { reader.IntInRange("absent", 1, 10); }, "absent: missing" },
    };
    for (const Case& test : cases) {
        // A read that wrongly succeeds gives an empty text, which contains none of the messages
        // and so fails too.
        const std::string error = ErrorOf(test.read);
        EXPECT_NE(error.find(test.message), std::string::npos) << test.name << ": " << error;
    }
}

TEST(DataReaderTest, NumbersInRangeAndAbsentOnesWithAFallbackRead)
{
    const nlohmann::json document = nlohmann::json::parse(
        R"({ "least": -2147483648, "most": 2147483647, "level": 10, "time": 0.25, "whole": 3, "cell": [9, 0] })");
    const DataReader reader("games/test.json", document);
    // Both ends of a range are allowed, down to the least int; further on, 3 without a fraction
    // also reads as a float.
    EXPECT_EQ(reader.Int("least"), std::numeric_limits<int>::min());
    EXPECT_EQ(reader.Int("most"), std::numeric_limits<int>::max());
    EXPECT_EQ(reader.IntInRange("level", 1, 10), 10);
    EXPECT_EQ(reader.IntInRange("absent", 1, 10, 4), 4);
    EXPECT_FLOAT_EQ(reader.FloatInRange("time", 0.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(reader.FloatInRange("whole", 0.0f, 5.0f), 3.0f);
    EXPECT_FLOAT_EQ(reader.FloatInRange("absent", 0.0f, 1.0f, 0.5f), 0.5f);
    const DataReader::Cell cell = reader.CellInBox("cell", reader.Raw("cell"), { 0, 9, 0, 19 });
    EXPECT_EQ(cell.column, 9);
    EXPECT_EQ(cell.row, 0);
}

} // namespace
} // namespace pixelora
