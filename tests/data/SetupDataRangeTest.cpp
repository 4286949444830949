/*
 * Starts the console on set-up data with one value damaged per case and checks that the start
 * stops with the expected error. Edit applies a case's change to the JSON of one file, and
 * StartError gives the text of the failed start, in which the case's message is looked for.
 */
#include "../support/EditedSetupDataTest.h"

#include "console/Console.h"
#include "data/DataError.h"
#include "data/SetupData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace pixelora {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped set-up data with one value changed, started as the console starts.
using SetupDataRangeTest = testing::EditedSetupDataTest;

TEST_F(SetupDataRangeTest, NumbersOutOfRangeStopTheStartNamingFileAndField)
{
    // change edits the parsed document in place; message need only be a part of the error.
    struct Case {
        std::string file;
        std::function<void(nlohmann::json&)> change;
        std::string message;
    };
    // The row is one below the least int; cut to 32 bits it would turn into 2147483647.
    const nlohmann::json farCell = nlohmann::json::parse("[1, -2147483649]");
    // Several values would pass if cut to 32 bits before the check: 4294967296 becomes 0, and
    // -4294967295 becomes 1, inside the 0 to 3 of anchorColumn. Others are just past a limit, as
    // 11 where columns go from -10 to 10, or 12 where the number ends at 11. 1e39 is a valid
    // double but too large for a float.
    const std::vector<Case> cases {
        { "brickpuzzle/fivePieces.json", [&](nlohmann::json& d) { d["pieces"][2]["listState"][0][0] = farCell; },
            "brickpuzzle/fivePieces.json: pieces[2].listState: [1,-2147483649] is off its board" },
        { "brickpuzzle/fivePieces.json", [](nlohmann::json& d) { d["pieces"][2]["listState"][0][0] = { 11, 0 }; },
            "the column must be from -10 to 10" },
        { "brickpuzzle/pieces.json", [](nlohmann::json& d) { d["pieces"][0]["pivot"] = { 4294967296LL, 0 }; },
            "brickpuzzle/pieces.json: pieces[0].pivot: [4294967296,0] is off its board" },
        { "brickpuzzle/pieces.json", [](nlohmann::json& d) { d["pieces"][0]["pivot"] = { 4, 0 }; },
            "pieces[0].pivot: [4,0] is off its board: the column must be from 0 to 3" },
        { "brickpuzzle/pieces.json", [](nlohmann::json& d) { d["pieces"][0]["rows"] = { "############" }; },
            "pieces[0].rows: a piece is at most 11 columns by 20 rows" },
        { "snake/destroyEffect.json", [](nlohmann::json& d) { d["anchorColumn"] = -4294967295LL; },
            "snake/destroyEffect.json: anchorColumn: must be a whole number from 0 to 3" },
        { "snake/snakeObstacles.json", [](nlohmann::json& d) { d["obstacleLayouts"][0]["level"] = 4294967297LL; },
            "obstacleLayouts[0].level: must be a whole number from -2147483648 to 2147483647" },
        { "screen/logo.json", [](nlohmann::json& d) { d["fillOrder"][0] = { 4294967296LL, 0 }; }, "off the screen" },
        { "screen/skins.json", [](nlohmann::json& d) { d["skins"][0]["title"] = { 4294967296LL, 0, 0 }; },
            "screen/skins.json: skins[0].title: must be a whole number from 0 to 255, not 4294967296" },
        { "screen/skins.json", [](nlohmann::json& d) { d["skins"][0]["number"] = 12; },
            "skins[0].number: must be a whole number from 1 to 11, not 12" },
        { "screen/previews/05.json", [](nlohmann::json& d) { d["frameTime"] = 1e39; },
            "screen/previews/05.json: frameTime: must be a number from 0 to 60" },
        { "screen/layout.json", [](nlohmann::json& d) { d["board"]["cell"] = -45; }, "board.cell: must be a number from 1 to 100000" },
        { "screen/layout.json", [](nlohmann::json& d) { d["elements"][0]["alpha"] = 2; }, "alpha: must be a number from 0 to 1, not 2" },
        { "screen/layout.json", [](nlohmann::json& d) { d["elements"][0]["rect"] = { 0, 0, 1e39, 10 }; }, "rect: must be [x, y, width, height]" },
        { "screen/resolution.json", [](nlohmann::json& d) { d["widthHeightWeighting"] = 1.5; },
            "screen/resolution.json: widthHeightWeighting: must be a number from 0 to 1" },
    };
    for (const Case& test : cases) {
        // The framework calls SetUp once before the test body, so the loop calls it again for each
        // case. An edit left from an earlier case could stop the start first, and the error would
        // name the wrong file.
        SetUp();
        Edit(test.file, test.change);
        const std::string error = StartError();
        // A start that goes through gives no message to find, so it fails the case as well.
        EXPECT_NE(error.find(test.message), std::string::npos) << test.file << ": " << error;
    }
}

} // namespace
} // namespace pixelora
