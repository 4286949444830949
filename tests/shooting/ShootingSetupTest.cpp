/*
 * Checks that the shooting setup is read correctly from the shipped data and that broken setup
 * files are refused with a helpful message. The bad cases are built as JSON text, written to a
 * temporary directory and sent through the same two steps as real data: LoadDirectory, then
 * ShootingSetup::Read. Both report problems as DataError, so the tests look for a part of its
 * text.
 */
#include "data/DataError.h"
#include "data/SetupData.h"
#include "games/shooting/ShootingPlayersManager.h"
#include "games/shooting/SupplementShootingManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pixelora {
namespace {

// The arguments are pasted in as raw JSON, so a case can also pass a wrong type, such as a quoted
// word for the score. The enemy bullet and the other game's score stay valid throughout.
std::string File(const std::string& gun, const std::string& dot, const std::string& explosion, const std::string& score)
{
    return R"({"gun": )" + gun + R"(, "dot": )" + dot + R"(, "enemyBullet": {"rows": ["#"]}, "explosion": )" + explosion
        + R"(, "shootingPlayers": {"scoreOneLine": )" + score + R"(}, "supplementShooting": {"scoreOneLine": 100}})";
}

// Valid parts to fill up a bad case, so that its one wrong part is what gets reported.
const std::string goodGun = R"({"rows": [".#.", "###"], "anchorColumn": 1, "anchorRow": 0})";
const std::string goodDot = R"({"rows": ["#"]})";
const std::string goodExplosion = R"({"rows": ["#..#", ".##.", ".##.", "#..#"], "anchorColumn": 1, "anchorRow": 2})";

TEST(ShootingSetupTest, TheShippedFileGivesAFourDotGunOnRow0)
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    const auto setup = ShootingSetup::Read(data, "shootingPlayers");
    EXPECT_EQ(setup->gunTemplate->ChildCount(), 4u);
    for (const auto& dot : setup->gunTemplate->Children()) {
        EXPECT_GE(dot->LocalPosition().y, 0.0f);
        EXPECT_LE(dot->LocalPosition().y, 1.0f);
    }
    // One key serves both games: 10 points for a dot in shooting players and 100 for a cleared row
    // in supplement shooting.
    EXPECT_EQ(setup->scoreOneLine, 10);
    EXPECT_EQ(ShootingSetup::Read(data, "supplementShooting")->scoreOneLine, 100);
}

TEST(ShootingSetupTest, BadSetupFilesAreRefusedWithTheirNameAndProblem)
{
    struct BadDataCase {
        std::string file;
        std::string message;
    };
    // The process id keeps test runs at the same time out of each other's files.
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-shooting-setup-test-" + std::to_string(getpid()));
    // The last case cuts the text after 40 characters, in the middle of the gun entry, so it is
    // not even valid JSON and only the file's name is expected in the message.
    for (const BadDataCase& test : {
             BadDataCase { File(R"({"rows": ["#", "#", "#"], "anchorColumn": 0, "anchorRow": 0})", goodDot, goodExplosion, "10"),
                 "shooting/shooting.json: gun.rows: the gun's dots must stay in rows 0 and 1" },
             BadDataCase { File(R"({"rows": [".#.", "###"], "anchorColumn": 1, "anchorRow": 1})", goodDot, goodExplosion, "10"),
                 "gun.anchorRow: must be 0" },
             BadDataCase { File(R"({"rows": [".#.", "###"], "anchorColumn": 3, "anchorRow": 0})", goodDot, goodExplosion, "10"),
                 "gun.anchorColumn: must be a column of the picture" },
             BadDataCase { File(R"({"rows": ["..."], "anchorColumn": 1, "anchorRow": 0})", goodDot, goodExplosion, "10"),
                 "at least one dot" },
             BadDataCase { File(goodGun, R"({"rows": ["##"]})", goodExplosion, "10"), "dot: must be one lit dot" },
             BadDataCase { File(goodGun, goodDot, R"({"rows": ["#####"], "anchorColumn": 0, "anchorRow": 0})", "10"),
                 "explosion.rows: the picture leaves the screen" },
             BadDataCase { File(goodGun, goodDot, goodExplosion, "0"), "shootingPlayers.scoreOneLine: must be from 1 to" },
             BadDataCase { File(goodGun, goodDot, goodExplosion, "\"ten\""), "scoreOneLine: must be a whole number" },
             BadDataCase { File(goodGun, goodDot, goodExplosion, "10").substr(0, 40), "shooting/shooting.json" },
         }) {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory / "shooting");
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is loaded.
        std::ofstream(directory / "shooting" / "shooting.json") << test.file;
        try {
            SetupData data;
            data.LoadDirectory(directory);
            ShootingSetup::Read(data, "shootingPlayers");
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << test.message;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
    // No file at all.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    SetupData data;
    // An empty directory has to load without an error. The missing file is noticed when its setup
    // is read.
    data.LoadDirectory(directory);
    EXPECT_THROW(ShootingSetup::Read(data, "supplementShooting"), DataError);
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
