/*
 * Checks the racing set-up data from two sides: the default files must give playable and steadily
 * harder roads, and damaged copies must be refused with a DataError. The pool tests work on the
 * data that the Read functions return, with no game running. The sliding test needs a started
 * game, because it compares the crashes the manager reports with dot cells worked out here. The
 * last test writes damaged copies to a temporary directory and reads them back through the same
 * Read functions.
 */
#include "RacingTestSupport.h"

#include "data/DataError.h"
#include "data/SetupData.h"
#include "games/racing/RacingThreeManager.h"
#include "games/racing/RacingThreeSetup.h"
#include "games/racing/RacingTwoManager.h"
#include "games/racing/RacingTwoSetup.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>

namespace pixelora {
namespace {

using GridCell = std::pair<int, int>;

// World positions make the car and a piece comparable wherever their origins stand. Rounding comes
// before the cast, since the cast alone would turn 2.9999 into 2.
std::set<GridCell> DotCells(const Object& object)
{
    std::set<GridCell> cells;
    for (const auto& dot : object.Children()) {
        const Vector2 cell = FunctionLibrary::Round(dot->WorldPosition());
        cells.emplace(static_cast<int>(cell.x), static_cast<int>(cell.y));
    }
    return cells;
}

TEST(RacingSetupTest, EveryLevelsPoolHasAFittingSuccessorForTheFirstObstacleAndEachEntry)
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    const auto road = RacingTwoSetup::Read(data);
    ASSERT_GE(road->obstacles.size(), 6u);
    for (int level = 1; level <= PoolPiece::levelCount; ++level) {
        std::vector<const Obstacle*> pool;
        for (const auto& entry : road->obstacles)
            if (entry->CountInLevel(level) > 0)
                pool.push_back(static_cast<const Obstacle*>(entry.get()));
        // The first obstacle needs a follower too, whether or not it is in the pool, so it is put
        // in front. Followers are sought in the pool alone, and an entry may be its own follower
        // if AcceptsAsNext allows it.
        std::vector<const Obstacle*> before { road->firstObstacleTemplate.get() };
        before.insert(before.end(), pool.begin(), pool.end());
        for (const Obstacle* last : before) {
            const bool fits = std::any_of(pool.begin(), pool.end(), [last](const Obstacle* next) { return last->AcceptsAsNext(*next); });
            EXPECT_TRUE(fits) << "level " << level << ": nothing may follow obstacle " << last->id;
        }
    }
}

// The pools get harder: the share of hard pieces grows from level to level.
TEST(RacingSetupTest, ThePoolsMixGetsHarderLevelByLevel)
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    const auto two = RacingTwoSetup::Read(data);
    const auto three = RacingThreeSetup::Read(data);
    // Racing II: the narrower the opening, the harder; racing III: the more cars, the harder.
    const auto share = [](const std::vector<std::unique_ptr<PoolPiece>>& pieces, int level, const std::function<double(const PoolPiece&)>& hardness) {
        // The result is the mean hardness weighted by count: counts 1 and 3 with hardness 6 and 2
        // give (6 + 6) / 4 = 3. An empty pool would give 0 / 0, which is not a number and fails
        // the comparisons below.
        double total = 0.0;
        double weighted = 0.0;
        for (const auto& piece : pieces) {
            total += piece->CountInLevel(level);
            weighted += piece->CountInLevel(level) * hardness(*piece);
        }
        return weighted / total;
    };
    const auto narrowness = [](const PoolPiece& piece) {
        const auto& obstacle = static_cast<const Obstacle&>(piece);
        // A narrower opening and a smaller height both raise the value: leftPos 2, rightPos 7 and
        // height 4 give 10 - 5 + 2.5 = 7.5.
        return 10.0 - (obstacle.rightPos - obstacle.leftPos) + 10.0 / obstacle.height;
    };
    const auto cars = [](const PoolPiece& piece) { return static_cast<double>(piece.lastDots.size()); };
    // Neighbouring levels may tie, so the loop asks only that the value does not fall; comparing
    // level 10 with level 1 afterwards demands a real rise.
    for (int level = 2; level <= PoolPiece::levelCount; ++level) {
        EXPECT_GE(share(two->obstacles, level, narrowness), share(two->obstacles, level - 1, narrowness)) << level;
        EXPECT_GE(share(three->groups, level, cars), share(three->groups, level - 1, cars)) << level;
    }
    EXPECT_GT(share(two->obstacles, 10, narrowness), share(two->obstacles, 1, narrowness));
    EXPECT_GT(share(three->groups, 10, cars), share(three->groups, 1, cars));
}

// Every piece of the road, slid down onto the car standing in any column it can reach, crashes it
// no later than the step in which one of its dots first lands on a dot of the car, and never when
// no dot of it touches the car.
using RacingSetupPlayTest = RacingConsoleTest;

TEST_F(RacingSetupPlayTest, EveryObstacleAndGroupCrashesNoLaterThanItsFirstDotMeetsTheCar)
{
    struct Game {
        PlayGameStatus game;
        std::vector<int> columns;
    };
    for (const Game& test : { Game { PlayGameStatus::PlayRacingTwo, { 2, 3, 4, 5, 6, 7 } }, Game { PlayGameStatus::PlayRacingThree, { 1, 4, 7 } } }) {
        auto* manager = Start<RoadPieceManagerBase>(test.game);
        ASSERT_NE(manager, nullptr);
        for (const auto& pieceTemplate : manager->BaseTemplates()) {
            for (const int column : test.columns) {
                RacerControllerBase* car = manager->RacerPlayer();
                car->SetLocalPosition({ static_cast<float>(column), 2.0f });
                // The car was moved by hand, so the grid has to learn its new cells before a piece
                // is checked against it. carCells holds the cells for the separate comparison.
                manager->UpdateGrid(*car);
                const std::set<GridCell> carCells = DotCells(*car);
                PoolPiece* piece = manager->PlacePiece(*pieceTemplate, { 0.0f, 4.0f });
                int crashStep = -1;
                int meetStep = -1;
                // The origin goes from row 4 to row -26, so even a piece of 20 rows ends below row
                // 0. The loop goes on after a crash, because the first touch may come in a later
                // step.
                for (int step = 1; step <= 30; ++step) {
                    piece->Translate({ 0.0f, -1.0f });
                    // The check is made before UpdateGrid is given the moved piece. Both step
                    // variables are written only while they are -1, so each keeps its first hit.
                    if (crashStep < 0 && manager->CheckCollision(*piece))
                        crashStep = step;
                    for (const GridCell& cell : DotCells(*piece))
                        if (meetStep < 0 && carCells.contains(cell))
                            meetStep = step;
                    manager->UpdateGrid(*piece);
                }
                const std::string where = std::string(manager->ClassName()) + " column " + std::to_string(column);
                if (meetStep > 0) {
                    EXPECT_GT(crashStep, 0) << where;
                    EXPECT_LE(crashStep, meetStep) << where;
                } else {
                    EXPECT_LT(crashStep, 0) << where << ": a crash without a touch";
                }
                World::Current().Destroy(piece);
            }
        }
        manager->FinishGame();
        Frames(1);
    }
}

// A set-up directory of the racing files with one change made to one of them.
struct BrokenFile {
    // The name selects both the copy that is changed and the Read function that is called.
    std::string file;
    std::function<void(nlohmann::json&)> change;
    std::string message;
};

void ExpectDataError(const BrokenFile& broken)
{
    // The process id keeps test processes that run at the same time apart. Removing the directory
    // first clears what an aborted run may have left.
    const std::filesystem::path directory
        = std::filesystem::temp_directory_path() / ("pixelora-racing-broken-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory / "racing");
    // The two unchanged files are copied as well, so that the edit is the only difference from the
    // default racing files.
    for (const char* name : { "cars.json", "racingTwo.json", "racingThree.json" }) {
        std::ifstream in(SetupData::DefaultDirectory() / "racing" / name);
        nlohmann::json document = nlohmann::json::parse(in);
        if (broken.file == name)
            broken.change(document);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadDirectory reads the file.
        std::ofstream(directory / "racing" / name) << document.dump();
    }
    SetupData data;
    data.LoadDirectory(directory);
    try {
        if (broken.file == "cars.json")
            RacingSetup::Read(data);
        else if (broken.file == "racingTwo.json")
            RacingTwoSetup::Read(data);
        else
            RacingThreeSetup::Read(data);
        // ADD_FAILURE records the failure without leaving the function, so the directory is still
        // removed.
        ADD_FAILURE() << "no error for: " << broken.message;
    } catch (const DataError& error) {
        const std::string text = error.what();
        // With start position 0, rfind can match only at the beginning, so this tests for a prefix
        // such as "racing/cars.json: ".
        EXPECT_EQ(text.rfind("racing/" + broken.file + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(broken.message), std::string::npos) << text;
    }
    std::filesystem::remove_all(directory);
}

TEST(RacingSetupTest, BadRacingFilesAreDataErrorsNamingTheFileAndTheFault)
{
    // A level's pool is empty only when no obstacle is counted in it, so that case has to change
    // all of them and not just the first.
    const auto everyObstacle = [](nlohmann::json& document, const std::function<void(nlohmann::json&)>& change) {
        for (nlohmann::json& obstacle : document["obstacles"])
            change(obstacle);
    };
    // countInLevel is indexed from 0 while the messages count levels from 1: a change at index 2
    // is reported for level 3, one at index 4 for level 5.
    for (const BrokenFile& broken : std::vector<BrokenFile> {
             { "cars.json", [](nlohmann::json& d) { d["marker"] = { "#", "#", "#", "#", "#" }; }, "one column of 1 to 4 rows" },
             { "cars.json", [](nlohmann::json& d) { d["playerCar"][0] = "#.#"; }, "middle column of the top row" },
             { "cars.json", [](nlohmann::json& d) { d["crashEffect"] = { "#.#.", "#.#.", "#.#.", "#.#." }; }, "3 columns by 4 rows" },
             { "racingTwo.json",
                 [&](nlohmann::json& d) { everyObstacle(d, [](nlohmann::json& o) { o["countInLevel"][2] = 0; }); },
                 "pool of level 3 is empty" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["countInLevel"][4] = 11; }, "level 5" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["countInLevel"] = { 1, 2 }; }, "levels 1 to 10" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["height"] = 0; }, "from 1 to 20" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["height"] = 1; }, "at most `height` rows" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["rows"][0] = "#.#....###"; }, "road wall" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["rows"] = { ".#..#.###." }; }, "opening" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["rows"] = { ".#....###.." }; }, "10 columns wide" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["lastDots"].erase(0); }, "lowest lit cell" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["lastDots"][0] = { 2, 0 }; }, "not a lit cell" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["leftPos"] = 10; }, "from 0 to 9" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][0]["type"] = "Type22"; }, "one of Type12" },
             { "racingTwo.json", [](nlohmann::json& d) { d["obstacles"][1]["id"] = d["obstacles"][0]["id"]; }, "used twice" },
             { "racingTwo.json",
                 [](nlohmann::json& d) {
                     // The single dot stands in column 4, where the car starts. The last dots and
                     // both opening bounds are changed along with the rows, so that the piece
                     // agrees with itself and the starting column is the fault reported.
                     d["firstObstacle"]["rows"] = { "....#....." };
                     d["firstObstacle"]["lastDots"] = { { 4, 0 } };
                     d["firstObstacle"]["rightPos"] = 9;
                     d["firstObstacle"]["leftPos"] = 4;
                 },
                 "where the car starts" },
             { "racingThree.json", [](nlohmann::json& d) { d["rightPosRacer"] = 8; }, "columns 1, 4 and 7" },
             { "racingThree.json", [](nlohmann::json& d) { d["groups"][0]["rows"] = { ".#........", "###.......", ".#........", "#.#......." }; }, "9 columns by 4 rows" },
             { "racingThree.json", [](nlohmann::json& d) { d["groups"][0]["lastDots"] = nlohmann::json::array(); }, "at least one last dot" },
             { "racingThree.json", [](nlohmann::json& d) { d["groups"][0]["rows"] = { "#.##.##.#", "#########", ".#..#..#.", "#.##.##.#" }; }, "one lane free" },
             { "racingThree.json",
                 [](nlohmann::json& d) {
                     for (nlohmann::json& group : d["groups"])
                         group["countInLevel"][9] = 0;
                 },
                 "pool of level 10 is empty" },
         })
        ExpectDataError(broken);
}

} // namespace
} // namespace pixelora
