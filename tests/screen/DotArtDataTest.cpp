/*
 * Checks the dot pictures and the logo's fill order in the setup data against a screen 10 dots
 * wide and 20 high. The data directory is loaded once for the suite and shared by the tests, which
 * only read it. Each picture goes through one helper that parses its rows and reports a malformed
 * one as a test failure, so the pictures after it are still checked.
 */
#include "data/DataReader.h"
#include "data/DotArt.h"
#include "data/SetupData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {
namespace {

constexpr int screenWidth = 10;
constexpr int screenHeight = 20;
// A new game needs both a higher count here and a preview file of its own: the preview test fails
// when the two disagree.
constexpr int gameCount = 19;

class DotArtDataTest : public testing::Test {
protected:
    static void SetUpTestSuite() { data.LoadDirectory(SetupData::DefaultDirectory()); }

    static SetupData data;
};

SetupData DotArtDataTest::data;

std::string PreviewPath(int game)
{
    // Two digits with a leading zero: game 4 gives screen/previews/04.json. The longest path for
    // these games has 23 characters, so it fits with its terminator.
    char name[32];
    std::snprintf(name, sizeof name, "screen/previews/%02d.json", game);
    return name;
}

// Everything the screen draws fills the whole dot screen; a picture with no lit dot would look like
// a screen that failed to draw.
void ExpectScreenPicture(const std::vector<std::string>& rows, const std::string& where)
{
    try {
        const DotArt art = DotArt::FromRows(rows, where);
        EXPECT_EQ(art.width, screenWidth) << where;
        EXPECT_EQ(art.height, screenHeight) << where;
        EXPECT_FALSE(art.cells.empty()) << where << ": no lit dot";
    } catch (const DataError& error) {
        ADD_FAILURE() << error.what();
    }
}

TEST_F(DotArtDataTest, EveryGameHasExactlyOneWellFormedPreview)
{
    std::set<std::string> expectedFiles;
    for (int game = 1; game <= gameCount; ++game) {
        const std::string path = PreviewPath(game);
        expectedFiles.insert(std::filesystem::path(path).filename().string());
        // Ends the test before the document of an absent path is asked for.
        ASSERT_TRUE(data.Has(path)) << path;
        const DataReader preview(path, data.Document(path));
        EXPECT_EQ(preview.Int("game"), game) << path;
        EXPECT_FALSE(preview.String("title").empty()) << path;

        const nlohmann::json& frames = preview.Raw("frames");
        ASSERT_TRUE(frames.is_array() && !frames.empty()) << path << ": frames must be a non-empty list";
        // A single still frame needs no time, so frameTime is read only when there are at least
        // two.
        if (frames.size() > 1) {
            EXPECT_GT(preview.Float("frameTime"), 0.0f) << path;
        }
        for (std::size_t index = 0; index < frames.size(); ++index) {
            const std::string where = path + ": frame " + std::to_string(index + 1);
            ASSERT_TRUE(frames[index].is_array()) << where;
            std::vector<std::string> rows;
            for (const nlohmann::json& row : frames[index]) {
                // Converting a row that is not a string would throw, so its type is checked first.
                ASSERT_TRUE(row.is_string()) << where;
                rows.push_back(row.get<std::string>());
            }
            ExpectScreenPicture(rows, where);
        }
    }

    // No stray file: the selection pages through exactly these.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data.Directory() / "screen" / "previews"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, expectedFiles);
}

TEST_F(DotArtDataTest, LogoNumberIsAScreenPictureAndTheFillCoversEveryDotOnce)
{
    const DataReader logo("screen/logo.json", data.Document("screen/logo.json"));
    ExpectScreenPicture(logo.Strings("number"), "screen/logo.json: number");

    const nlohmann::json& order = logo.Raw("fillOrder");
    ASSERT_TRUE(order.is_array());
    // Three checks together prove full cover: 200 entries, each on the screen and none repeated,
    // leave out no dot of the 10 by 20.
    EXPECT_EQ(order.size(), static_cast<std::size_t>(screenWidth * screenHeight));
    std::set<std::pair<int, int>> seen;
    for (std::size_t index = 0; index < order.size(); ++index) {
        const nlohmann::json& cell = order[index];
        const std::string where = "fillOrder entry " + std::to_string(index + 1);
        ASSERT_TRUE(cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() && cell[1].is_number_integer())
            << where << ": must be [x, y]";
        const int x = cell[0].get<int>();
        const int y = cell[1].get<int>();
        EXPECT_TRUE(x >= 0 && x < screenWidth && y >= 0 && y < screenHeight) << where << " is off the screen";
        // emplace reports false for a pair that is already in the set.
        EXPECT_TRUE(seen.emplace(x, y).second) << where << " repeats (" << x << ", " << y << ")";
    }
}

TEST_F(DotArtDataTest, WinPictureIsAScreenPicture)
{
    const DataReader win("screen/win.json", data.Document("screen/win.json"));
    ExpectScreenPicture(win.Strings("rows"), "screen/win.json: rows");
}

} // namespace
} // namespace pixelora
