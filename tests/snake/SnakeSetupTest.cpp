/*
 * Checks the set-up data behind the snake games: that the default obstacle layouts can be played,
 * and that bad files are refused. The first test flood-fills each layout from a start cell, with
 * Neighbours applying the game's own edge rule. The second writes JSON text built by Rows and
 * Layouts into a temporary directory and expects a DataError. In both, SetupData loads a directory
 * first and a manager's ReadSetup then reads from it.
 */
#include "data/DataError.h"
#include "data/SetupData.h"
#include "games/snake/SnakeManager.h"
#include "games/snake/SnakeTwoManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {
namespace {

using Cell = std::pair<int, int>;
constexpr int width { 10 };
constexpr int height { 20 };

// Whole-number pairs in a set give exact lookups, and a cell listed twice counts once.
std::set<Cell> CellsOf(const DotArt& art)
{
    std::set<Cell> cells;
    for (const Vector2 cell : art.cells)
        cells.emplace(static_cast<int>(cell.x), static_cast<int>(cell.y));
    return cells;
}

// With wraps, a cell on an edge also borders the opposite edge, so four cells come back; without
// it, a corner has only two.
std::vector<Cell> Neighbours(Cell cell, bool wraps)
{
    std::vector<Cell> found;
    for (const Cell& step : { Cell { 1, 0 }, Cell { -1, 0 }, Cell { 0, 1 }, Cell { 0, -1 } }) {
        int x = cell.first + step.first;
        int y = cell.second + step.second;
        if (wraps) {
            // Adding the width first keeps the remainder from going negative: from column 0 a step
            // left gives (-1 + 10) % 10 = 9.
            x = (x + width) % width;
            y = (y + height) % height;
        }
        if (x >= 0 && x < width && y >= 0 && y < height)
            found.emplace_back(x, y);
    }
    return found;
}

// The rules are held by reference, so they must outlive the Game.
struct Game {
    const SnakeRules& rules;
    std::shared_ptr<const SnakeSetup> setup;
};

// Every layout leaves the start cells free; every free cell can be reached from the start (food can
// land on any of them) and has two free neighbours at least (no dead end to be trapped in).
TEST(SnakeSetupTest, EveryObstacleLayoutIsFairToPlay)
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    for (const Game& game : { Game { SnakeManager::Rules(), SnakeManager::ReadSetup(data) },
             Game { SnakeTwoManager::Rules(), SnakeTwoManager::ReadSetup(data) } }) {
        // An assertion that ends the test, because the loop below indexes obstacleArt by layout
        // number.
        ASSERT_EQ(static_cast<int>(game.setup->obstacleArt.size()), game.rules.ObstacleLayoutCount());
        std::size_t previousDots = 0;
        for (int number = 0; number < game.rules.ObstacleLayoutCount(); ++number) {
            const int level = game.rules.LevelOfLayout(number);
            const std::string where = std::string(game.rules.managerClass) + " level " + std::to_string(level);
            const std::set<Cell> obstacle = CellsOf(game.setup->obstacleArt[static_cast<std::size_t>(number)]);
            const std::vector<Vector2> start = game.rules.StartCells(level, SnakeSetup::firstNumberPart);
            for (const Vector2 cell : start)
                EXPECT_FALSE(obstacle.contains({ static_cast<int>(cell.x), static_cast<int>(cell.y) })) << where;

            std::set<Cell> reached;
            std::vector<Cell> open { { static_cast<int>(start[0].x), static_cast<int>(start[0].y) } };
            // A cell can be pushed by several neighbours; the failed insert drops the repeats,
            // which is what ends the loop.
            while (!open.empty()) {
                const Cell cell = open.back();
                open.pop_back();
                if (obstacle.contains(cell) || !reached.insert(cell).second)
                    continue;
                for (const Cell& next : Neighbours(cell, game.rules.wrapsAround))
                    open.push_back(next);
            }
            // The sum reaches 200 only if no free cell is cut off: a layout of 12 dots needs 188
            // reached cells.
            EXPECT_EQ(reached.size() + obstacle.size(), static_cast<std::size_t>(width * height)) << where;
            for (const Cell& cell : reached) {
                int free = 0;
                for (const Cell& next : Neighbours(cell, game.rules.wrapsAround))
                    free += obstacle.contains(next) ? 0 : 1;
                EXPECT_GE(free, 2) << where << " (" << cell.first << ", " << cell.second << ")";
            }
            // The 8 is added on the left because subtracting unsigned sizes could wrap round.
            // After 28 dots, a layout of 20 passes and one of 19 fails.
            EXPECT_GE(obstacle.size() + 8, previousDots) << where << " is much lighter than the level before";
            previousDots = obstacle.size();
        }
    }
}

// The message is a fragment looked for inside the error text, not the whole text.
struct BadDataCase {
    std::string layouts;
    std::string message;
};

// The given row comes last in the array and is row 0 of the board: a '#' at index 3 is cell (3,
// 0).
std::string Rows(const std::string& bottomRow)
{
    std::string rows;
    for (int row = 0; row < height - 1; ++row)
        rows += "\"..........\", ";
    return "[" + rows + "\"" + bottomRow + "\"]";
}

// Levels count up from 2, so 9 layouts cover levels 2 to 10. Only level 2 gets the given rows; the
// others are empty boards.
std::string Layouts(int count, const std::string& rowsOfLevel2)
{
    std::string layouts;
    for (int level = 2; level < 2 + count; ++level)
        layouts += std::string(layouts.empty() ? "" : ", ") + "{\"level\": " + std::to_string(level) + ", \"rows\": "
            + (level == 2 ? rowsOfLevel2 : Rows("..........")) + "}";
    return "{\"obstacleLayouts\": [" + layouts + "]}";
}

TEST(SnakeSetupTest, BadSetupFilesAreRefusedWithTheirNameAndProblem)
{
    const auto directory = std::filesystem::temp_directory_path() / "pixelora-snake-setup-test";
    const std::string effect = R"({"rows": ["#..#", ".##.", ".##.", "#..#"], "anchorColumn": 1, "anchorRow": 2})";
    for (const BadDataCase& test : {
             BadDataCase { Layouts(8, Rows("..........")), "snake/snakeObstacles.json: obstacleLayouts" },
             BadDataCase { Layouts(9, Rows("...#......")), "start cell (3, 0) must stay free" },
             BadDataCase { Layouts(9, "[\"....\"]"), "must be 10 columns by 20 rows" },
             BadDataCase { Layouts(9, Rows("....x.....")), "only '#' and '.'" },
         }) {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory / "snake");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // LoadDirectory reads it.
        std::ofstream(directory / "snake" / "snakeObstacles.json") << test.layouts;
        std::ofstream(directory / "snake" / "destroyEffect.json") << effect;
        SetupData data;
        data.LoadDirectory(directory);
        try {
            SnakeManager::ReadSetup(data);
            // Reached only when ReadSetup did not throw.
            ADD_FAILURE() << "accepted: " << test.message;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
    // An effect that would reach off the screen where it is shown.
    std::ofstream(directory / "snake" / "snakeObstacles.json") << Layouts(9, Rows(".........."));
    // The obstacle file is valid again, so the effect is the only thing left to refuse.
    std::ofstream(directory / "snake" / "destroyEffect.json") << R"({"rows": ["#####"], "anchorColumn": 0, "anchorRow": 0})";
    SetupData data;
    data.LoadDirectory(directory);
    EXPECT_THROW(SnakeManager::ReadSetup(data), DataError);
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
