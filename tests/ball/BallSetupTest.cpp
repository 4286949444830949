/*
 * Checks the shipped ball set-up files and the errors raised for spoilt ones. The first two tests
 * load the shipped directory and examine what both games' ReadSetup build from it: the racket
 * template, the layouts and ping pong's enemy paddles. The last test writes copies of the three
 * files to a temporary directory with one value changed per case, and expects ReadSetup to throw a
 * DataError that names the file and the problem.
 */
#include "data/DataError.h"
#include "data/SetupData.h"
#include "games/ball/BrickBreakerManager.h"
#include "games/ball/PaddleEnemy.h"
#include "games/ball/PingPongManager.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace pixelora {
namespace {

SetupData ShippedData()
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    return data;
}

// The cast drops any fraction, so a column is exact only for dots on whole-number positions.
int Column(const Object* object) { return static_cast<int>(object->WorldPosition().x); }

TEST(BallSetupTest, TheRacketHasFourDotsOnRowZeroWithItsEdgesAtItsEnds)
{
    const SetupData data = ShippedData();
    for (const auto& setup : { BrickBreakerManager::ReadSetup(data), PingPongManager::ReadSetup(data) }) {
        const RacketPlayer& racket = *setup->racketTemplate;
        ASSERT_EQ(racket.ChildCount(), 4u);
        // Both start values lie outside the field, so the first dot replaces them.
        int leftmost = 99;
        int rightmost = -99;
        for (const auto& dot : racket.Children()) {
            EXPECT_EQ(dot->LocalPosition().y, 0.0f);
            // Template dots sit relative to the racket's origin: offsets -1 to 2 on a racket
            // standing at column 5 cover columns 4 to 7.
            const int column = static_cast<int>(BallSetup::racketStartColumn) + Column(dot.get());
            EXPECT_TRUE(column >= 0 && column <= 9);
            leftmost = std::min(leftmost, Column(dot.get()));
            rightmost = std::max(rightmost, Column(dot.get()));
        }
        EXPECT_EQ(Column(racket.LeftEdge()), leftmost);
        EXPECT_EQ(Column(racket.RightEdge()), rightmost);
    }
}

// Ten layouts each, their dots inside the field with rows 0 to 5 free, and no level lighter than
// the one before.
TEST(BallSetupTest, TheLayoutsStayAboveTheRacketAndGrowHarderLevelByLevel)
{
    const SetupData data = ShippedData();
    const auto brickBreaker = BrickBreakerManager::ReadSetup(data);
    const auto pingPong = PingPongManager::ReadSetup(data);
    for (const auto& setup : { brickBreaker, pingPong }) {
        ASSERT_EQ(setup->layouts.size(), 10u);
        // Starts again at 0 for each game, so level 1 passes whatever its size and ping pong is
        // not measured against brick breaker. Equal neighbours pass too.
        std::size_t previousDots = 0;
        for (std::size_t level = 0; level < setup->layoutArt.size(); ++level) {
            const DotArt& art = setup->layoutArt[level];
            for (const Vector2 cell : art.cells)
                EXPECT_TRUE(cell.x >= 0 && cell.x <= 9 && cell.y >= 6 && cell.y <= 19) << "level " << level + 1;
            EXPECT_GE(art.cells.size(), previousDots) << "level " << level + 1;
            previousDots = art.cells.size();
        }
    }
    // Ping pong's enemy paddle sweeps inside columns 0 to 9, on a row of its own, and grows.
    std::size_t previousWidth = 0;
    for (std::size_t level = 0; level < pingPong->layouts.size(); ++level) {
        const Object& layout = *pingPong->layouts[level];
        // Fatal, because Child(0) and Child(1) below rely on it: the obstacle group comes first,
        // the enemy paddle second.
        ASSERT_EQ(layout.ChildCount(), 2u);
        const auto* enemy = dynamic_cast<const PaddleEnemy*>(layout.Child(1));
        ASSERT_NE(enemy, nullptr);
        const int width = static_cast<int>(enemy->ChildCount());
        EXPECT_LT(enemy->minPosX, enemy->maxPosX);
        EXPECT_GE(enemy->minPosX, 0);
        // The paddle's position is its leftmost column, so its width counts to the right: two dots
        // at maxPosX 8 cover columns 8 and 9.
        EXPECT_LE(enemy->maxPosX + width - 1, 9);
        const int column = Column(enemy);
        EXPECT_TRUE(column >= enemy->minPosX && column <= enemy->maxPosX);
        const float row = enemy->LocalPosition().y;
        // A dot's y is relative to the obstacle group and the paddle's to the layout, so the two
        // compare directly only while the group itself stands at y 0.
        for (const auto& dot : layout.Child(0)->Children())
            EXPECT_NE(dot->LocalPosition().y, row) << "level " << level + 1;
        EXPECT_GE(static_cast<std::size_t>(width), previousWidth);
        previousWidth = static_cast<std::size_t>(width);
    }
}

// One row of the table: the file to spoil, named without its directory, the edit made to its
// parsed JSON, and a piece of text the error must contain.
struct BadDataCase {
    std::string file;
    std::function<void(nlohmann::json&)> change;
    std::string message;
};

// The shipped files with one value spoilt, each refused at load with the file and the problem.
TEST(BallSetupTest, BadSetupFilesAreRefusedWithTheirNameAndProblem)
{
    const auto source = SetupData::DefaultDirectory() / "ball";
    // The process id keeps test processes running at the same time out of each other's files.
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-ball-setup-test-" + std::to_string(getpid()));
    const std::string pieces = "ballPieces.json";
    const std::string bricks = "brickLayouts.json";
    const std::string pong = "pingPongLayouts.json";
    using J = nlohmann::json;
    // Rows are listed from the top, so index i is field row 19 - i: rows[0] meets the enemy
    // paddle's row 19, and rows[18] is row 1, too near the racket. Each edit should break one rule
    // and keep the earlier ones: "#...##.#" still has four dots in one row, but with origin column
    // 0 its last dot is 7 columns to the right, which from column 5 is column 12.
    for (const BadDataCase& test : {
             BadDataCase { bricks, [](J& j) { j["layouts"].erase(9); }, "ball/brickLayouts.json: layouts" },
             BadDataCase { pong, [](J& j) { j["layouts"].erase(0); }, "needs 10 layouts" },
             BadDataCase { bricks, [](J& j) { j["layouts"][2]["rows"][18] = "...#......"; }, "stands on the racket's rows" },
             BadDataCase { bricks, [](J& j) { j["layouts"][2]["rows"].erase(0); }, "must be 10 columns by 20 rows" },
             BadDataCase { bricks, [](J& j) { j["layouts"][4]["level"] = 7; }, "level" },
             BadDataCase { bricks, [](J& j) { j["layouts"][0]["rows"] = std::vector<std::string>(20, ".........."); },
                 "at least one brick" },
             BadDataCase { pong, [](J& j) { j["layouts"][1]["enemyPaddle"]["maxPosX"] = 2; }, "maxPosX: must be a whole number from 3 to 8, not 2" },
             BadDataCase { pong, [](J& j) { j["layouts"][1]["enemyPaddle"]["maxPosX"] = 9; }, "from 3 to 8, not 9" },
             BadDataCase { pong, [](J& j) { j["layouts"][1]["enemyPaddle"]["minPosX"] = -1; }, "minPosX" },
             BadDataCase { pong, [](J& j) { j["layouts"][1]["enemyPaddle"]["row"] = 20; }, "row" },
             BadDataCase { pong, [](J& j) { j["layouts"][0]["rows"][0] = "#........."; }, "enemy paddle's row 19" },
             BadDataCase { pong, [](J& j) { j["layouts"][0]["enemyPaddle"]["startPosX"] = 8; }, "startPosX" },
             BadDataCase { pieces, [](J& j) { j["racket"]["rows"] = { "###" }; }, "the racket has 4 dots" },
             BadDataCase { pieces, [](J& j) { j["racket"]["rows"] = { "##", "##" }; }, "one row" },
             BadDataCase { pieces, [](J& j) { j["racket"]["rightEdge"] = 2; }, "rightEdge" },
             BadDataCase { pieces, [](J& j) { j["racket"]["originColumn"] = 0; j["racket"]["rows"] = { "#...##.#" }; },
                 "leaves the screen" },
             BadDataCase { pieces, [](J& j) { j["ball"]["rows"] = { "##" }; }, "the ball is one dot" },
             BadDataCase { pieces, [](J& j) { j["lossEffect"]["anchorColumn"] = 0; }, "leaves the screen around its anchor" },
         }) {
        // Clears the previous case's files, so a spoilt copy never carries over.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory / "ball");
        for (const std::string& name : { pieces, bricks, pong }) {
            J document = J::parse(std::ifstream(source / name));
            if (name == test.file)
                test.change(document);
            // The temporary stream closes at the end of this statement, so the file is complete
            // before LoadDirectory reads it.
            std::ofstream(directory / "ball" / name) << document.dump();
        }
        SetupData data;
        // Stands outside the try block: an exception here fails the test instead of counting as
        // the expected refusal.
        data.LoadDirectory(directory);
        try {
            // The pieces file goes through brick breaker's reader, as the brick layouts do.
            if (test.file == pong)
                PingPongManager::ReadSetup(data);
            else
                BrickBreakerManager::ReadSetup(data);
            // Reached only when ReadSetup returns normally; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << test.message;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("ball/" + test.file), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
