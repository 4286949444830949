/*
 * Starts the program on copies of its screen data and checks the error text that comes back. An
 * unedited copy must give an empty error, while a table of small JSON edits must each give an
 * error that contains the expected words and the path of the edited file. The last test takes
 * another route: it feeds a text script to the simulator's entry point and searches the printed
 * dumps.
 */
#include "../support/EditedSetupDataTest.h"

#include "console/Console.h"
#include "data/DataError.h"
#include "data/SetupData.h"
#include "SimRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace pixelora {
namespace {

namespace fs = std::filesystem;

// A copy of the set-up data with one file changed.
using ScreenDataTest = testing::EditedSetupDataTest;

TEST_F(ScreenDataTest, TheShippedScreenDataLoads) { EXPECT_EQ(StartError(), ""); }

TEST_F(ScreenDataTest, MalformedPicturesStopTheStartNamingTheFile)
{
    struct Case {
        std::string file;
        std::function<void(nlohmann::json&)> change;
        std::string message;
    };
    // Each edit breaks one rule and leaves its neighbours intact. Copying entry 6 over entry 5
    // keeps the length of fillOrder but repeats a cell, while erasing an entry leaves a cell out.
    // Column 10 is the first one past the ten columns 0 to 9, and "..x......." still has ten
    // characters, so only its x is wrong.
    const std::vector<Case> cases {
        { "screen/previews/07.json", [](nlohmann::json& d) { d["frames"][0].erase(0); }, "screen/previews/07.json" },
        { "screen/previews/07.json", [](nlohmann::json& d) { d["game"] = 8; }, "must be 7" },
        { "screen/previews/12.json", [](nlohmann::json& d) { d["frames"] = nlohmann::json::array(); }, "frames" },
        { "screen/previews/03.json", [](nlohmann::json& d) { d["frames"][0][4] = "..x......."; }, "only '#' and '.'" },
        { "screen/logo.json", [](nlohmann::json& d) { d["fillOrder"][5] = d["fillOrder"][6]; }, "listed twice" },
        { "screen/logo.json", [](nlohmann::json& d) { d["fillOrder"][0] = { 10, 0 }; }, "off the screen" },
        { "screen/logo.json", [](nlohmann::json& d) { d["fillOrder"].erase(0); }, "all 200 cells" },
        { "screen/logo.json", [](nlohmann::json& d) { d["number"].erase(0); }, "20 rows of 10" },
        { "screen/win.json", [](nlohmann::json& d) { d.erase("rows"); }, "screen/win.json" },
    };
    for (const Case& test : cases) {
        // GoogleTest has already run SetUp once before the body. It runs again for each row
        // because several rows edit the same file, and an earlier edit left in place could raise
        // its own error first.
        SetUp();
        Edit(test.file, test.change);
        const std::string error = StartError();
        EXPECT_NE(error.find(test.message), std::string::npos) << test.file << ": " << error;
        EXPECT_NE(error.find(test.file), std::string::npos) << error;
    }
}

TEST(ScreenSimTest, TheSelectionScreenInTheSimShowsThePreviewAndTheState)
{
    // The first tap ends the logo and shows game 1; prev then wraps back to the last game, which
    // is why SelectTetrisSeven is expected below.
    std::istringstream script("frames 1\ntap start\ntap prev\nframes 1\ndump state\ndump ui\ndump screen\n");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(SimRunner::Main({ "--ads", "none" }, script, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("menuStatus=SelectingGame\nselectGameStatus=SelectTetrisSeven\n"), std::string::npos) << text;
    EXPECT_NE(text.find("exitBtnLabel shown text=\"EXIT\\nGAME\""), std::string::npos);
    EXPECT_NE(text.find("bannerAd hidden"), std::string::npos) << "with --ads none no banner loads";
    EXPECT_NE(text.find("shieldPanel hidden"), std::string::npos);
}

} // namespace
} // namespace pixelora
