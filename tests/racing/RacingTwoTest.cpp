/*
 * Tests racing II: steering that walls and obstacles refuse, the choice of the next obstacle, the
 * effect of a level or speed raise, and the moment an obstacle is passed. The road tests need no
 * real time: they call StepObstacles directly, which moves the road, counts passes and adds
 * obstacles. Some first set crossedEnemies or the front obstacle's position, to bring a pass or a
 * raise one step away or to hold it off. The long runs remove the car, since a crash would end
 * them.
 */
#include "RacingTestSupport.h"

#include "data/DotArt.h"
#include "data/SetupData.h"
#include "games/racing/RacingTwoManager.h"
#include "games/racing/RoadPieceReader.h"
#include "platform/Log.h"

#include <set>

namespace pixelora {
namespace {

constexpr PlayGameStatus racingTwo = PlayGameStatus::PlayRacingTwo;

// An obstacle made for a test, its rows top first as in the set-up file.
std::unique_ptr<Obstacle> MakeObstacle(int id, ObstacleType type, int height, int leftPos, int rightPos,
    const std::vector<std::string>& rows)
{
    auto obstacle = std::make_unique<Obstacle>("Obstacle");
    obstacle->id = id;
    obstacle->type = type;
    obstacle->height = height;
    obstacle->leftPos = leftPos;
    obstacle->rightPos = rightPos;
    // One copy in each level's pool lets a handmade obstacle be drawn whatever the level.
    obstacle->countInLevel.fill(1);
    const DotArt art = DotArt::FromRows(rows, "test");
    for (const Vector2 cell : art.cells) {
        // A cell is a last dot when no lit cell in its column has a smaller y. Two rows of
        // ".....###.." light columns 5 to 7 at y 1 and y 0, and just the three cells at y 0 are
        // kept; a row without dots gives none.
        bool lowest = true;
        for (const Vector2 other : art.cells)
            lowest = lowest && !(other.x == cell.x && other.y < cell.y);
        if (lowest)
            obstacle->lastDots.push_back(cell);
    }
    RoadPieceReader::AddDots(*obstacle, art);
    return obstacle;
}

struct RacingTwoTest : RacingConsoleTest {
    RacingTwoManager* manager { nullptr };

    void StartRacingTwo(int level = 1, int speed = 1) { manager = Start<RacingTwoManager>(racingTwo, level, speed); }
    void Tap(RacerStatus direction)
    {
        direction == RacerStatus::MoveRight ? manager->StartMoveRight() : manager->StartMoveLeft();
        Frames(1);
        manager->EndMove();
    }
    // The front of the list is the next obstacle to be passed, so the list must not be empty. The
    // cast relies on racing II's road being made of Obstacle pieces.
    const Obstacle& Oldest() const { return static_cast<const Obstacle&>(*manager->Obstacles().front().Get()); }
    // Without a car nothing crashes: the road can be stepped as long as a test likes.
    void RemoveCar() { World::Current().Destroy(manager->RacerPlayer()); }
};

TEST_F(RacingTwoTest, EachPressSteersOneColumnAndWallsAndObstacleDotsRefuseIt)
{
    StartRacingTwo();
    ASSERT_EQ(CarColumn(*manager), 4);
    manager->StartMoveRight();
    Frames(10); // held: still one column
    manager->EndMove();
    EXPECT_EQ(CarColumn(*manager), 5);
    Tap(RacerStatus::MoveLeft);
    Tap(RacerStatus::MoveLeft);
    Tap(RacerStatus::MoveLeft);
    EXPECT_EQ(CarColumn(*manager), 2);
    Tap(RacerStatus::MoveLeft); // its left dots would stand on the wall
    EXPECT_EQ(CarColumn(*manager), 2);

    // A bar at columns 5 to 7 on rows 1 and 2, right of the car at column 2 (columns 1 to 3).
    const auto bar = MakeObstacle(50, ObstacleType::Type03, 2, 0, 5, { ".....###..", ".....###.." });
    manager->PlacePiece(*bar, { 0.0f, 1.0f });
    Tap(RacerStatus::MoveRight);
    EXPECT_EQ(CarColumn(*manager), 3);
    // At column 4 the car would cover columns 3 to 5, and the bar begins at column 5.
    Tap(RacerStatus::MoveRight); // its right dot on row 2 would stand on the bar
    EXPECT_EQ(CarColumn(*manager), 3);
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_EQ(Count(Sounds(), "PlayExpolosionPLayer"), 0);
}

TEST_F(RacingTwoTest, NoTwoObstaclesInARowShareATypeAtAnyLevel)
{
    for (int level = 1; level <= 10; ++level) {
        StartRacingTwo(level, 10);
        RemoveCar();
        std::vector<const Obstacle*> road;
        // Null at first, so the piece at the back after the first step is recorded; later ones are
        // recorded when the back changes.
        const PoolPiece* newest = nullptr;
        for (int step = 0; step < 3000; ++step) {
            manager->crossedEnemies = 0; // no raise: the level's pool throughout
            manager->StepObstacles();
            if (manager->Obstacles().back().Get() != newest) {
                newest = manager->Obstacles().back().Get();
                road.push_back(static_cast<const Obstacle*>(newest));
            }
        }
        ASSERT_GT(road.size(), 200u);
        std::set<int> ids;
        for (std::size_t index = 1; index < road.size(); ++index) {
            EXPECT_NE(road[index]->type, road[index - 1]->type) << "level " << level;
            // The earlier obstacle is asked about the later one, the same direction in which the
            // set-up test looks for followers.
            EXPECT_TRUE(road[index - 1]->AcceptsAsNext(*road[index])) << "level " << level;
            EXPECT_GT(road[index]->CountInLevel(level), 0) << "level " << level << " id " << road[index]->id;
            ids.insert(road[index]->id);
        }
        EXPECT_GE(ids.size(), 4u) << "level " << level;
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(RacingTwoTest, ALevelRaiseChangesThePoolForTheNextObstacleAndASpeedRaiseDoesNot)
{
    for (const bool levelIsUp : { false, true }) {
        StartRacingTwo(1, 1);
        const std::vector<const PoolPiece*> before = manager->ObstaclePool().Entries();
        // The ids are kept for the comparison after the step. The front obstacle has left the list
        // by then, so the piece that was at index 1 must be at index 0.
        std::vector<int> roadIds;
        for (const auto& piece : manager->Obstacles())
            roadIds.push_back(static_cast<const Obstacle&>(*piece.Get()).id);
        // The flag decides which raise comes next: false leads to level 2, true to speed 2.
        manager->levelIsUp = levelIsUp;
        manager->crossedEnemies = RacingManagerBase::goal - 1;
        // One step takes the origin from 1 - height to -height, where the obstacle is passed. That
        // pass brings the count to goal, and the count returns to 0.
        manager->Obstacles().front()->SetLocalPosition({ 0.0f, static_cast<float>(1 - Oldest().height) });
        manager->StepObstacles();
        ASSERT_EQ(manager->crossedEnemies, 0);

        // The expected pool is built apart from the manager but from the same templates, so the
        // entries can be compared directly.
        PiecePool levelTwo;
        levelTwo.Build(manager->BaseTemplates(), 2);
        if (levelIsUp) {
            EXPECT_EQ(SaveManager::speed, 2);
            EXPECT_EQ(manager->ObstaclePool().Entries(), before);
        } else {
            EXPECT_EQ(SaveManager::level, 2);
            EXPECT_EQ(manager->ObstaclePool().Entries(), levelTwo.Entries());
            // If the pools of levels 1 and 2 were equal, the check before this one would prove
            // nothing.
            EXPECT_NE(levelTwo.Entries(), before);
        }
        // The road already chosen stays as it was.
        for (std::size_t index = 1; index < roadIds.size(); ++index)
            EXPECT_EQ(static_cast<const Obstacle&>(*manager->Obstacles()[index - 1].Get()).id, roadIds[index]);
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(RacingTwoTest, AnObstacleIsPassedWhenItsOriginIsHeightRowsBelowRowZero)
{
    StartRacingTwo();
    const int height = Oldest().height;
    const std::size_t pieces = manager->Obstacles().size();
    // With height 3 the origin goes from -1 to -2, which is not yet a pass, and then to -3, which
    // is.
    manager->Obstacles().front()->SetLocalPosition({ 0.0f, static_cast<float>(2 - height) });
    manager->StepObstacles();
    EXPECT_EQ(manager->crossedEnemies, 0);
    EXPECT_EQ(manager->Obstacles().size(), pieces);
    manager->StepObstacles();
    EXPECT_EQ(manager->crossedEnemies, 1);
    EXPECT_EQ(manager->currentScore, 100);
    EXPECT_EQ(StatusValue(), "1/50");
}

// Obstacles shorter than the screen, whose openings do not line up: the road is filled up to
// the top after every step, and the choice falls back to another type (and says so) instead of
// drawing for ever.
TEST_F(RacingTwoTest, ShortObstaclesThatDoNotFitStillFillTheRoad)
{
    SetupData data;
    data.LoadDirectory(SetupData::DefaultDirectory());
    const auto cars = RacingSetup::Read(data);
    auto road = std::make_shared<RacingTwoSetup>();
    road->wallTemplate = std::make_unique<Object>("RoadWall");
    road->firstObstacleTemplate = MakeObstacle(0, ObstacleType::Type12, 3, 0, 9, { ".........." });
    // The openings, 5 to 9 here and 0 to 4 in the next obstacle, share no column, so the choice
    // between these two has to use the fallback.
    road->obstacles.push_back(MakeObstacle(1, ObstacleType::Type30, 3, 5, 9, { ".#####...." }));
    road->obstacles.push_back(MakeObstacle(2, ObstacleType::Type03, 3, 0, 4, { ".....####." }));
    // This local hides the fixture's manager, which stays null here. The game is added to the
    // World directly and not through the registry, and the test destroys it itself at the end.
    auto* manager = World::Current().Add(std::make_unique<RacingTwoManager>(cars, road));
    manager->StartGame();
    World::Current().Destroy(manager->RacerPlayer());
    for (int step = 0; step < 200; ++step) {
        manager->StepObstacles();
        ASSERT_FALSE(manager->Obstacles().empty());
        const Obstacle& newest = static_cast<const Obstacle&>(*manager->Obstacles().back().Get());
        // Origin plus height must exceed 20: with height 3, an origin of 18 gives 21 and is
        // enough, while 17 gives 20 and is not.
        EXPECT_GT(FunctionLibrary::Round(newest.LocalPosition()).y + static_cast<float>(newest.height), 20.0f);
    }
    for (std::size_t index = 1; index < manager->Obstacles().size(); ++index)
        EXPECT_NE(static_cast<const Obstacle&>(*manager->Obstacles()[index].Get()).type,
            static_cast<const Obstacle&>(*manager->Obstacles()[index - 1].Get()).type);
    bool logged = false;
    for (const std::string& line : Log::TakeLines())
        logged = logged || line.find("no obstacle of level 1 fits") != std::string::npos;
    EXPECT_TRUE(logged);
    World::Current().Destroy(manager);
}

} // namespace
} // namespace pixelora
