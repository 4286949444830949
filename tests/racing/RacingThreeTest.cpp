/*
 * Tests racing III: steering by lanes, crashes from the side and from above, the gap after a group
 * and the moment a group is passed. Two further tests compare scoring and arrow keys across the
 * three racing games. The road tests place a handmade group or move a piece by hand, then step the
 * obstacles or let frames run and look at the car, the score or the markers. Loops that start
 * several games finish each one and run a frame before the next start.
 */
#include "RacingTestSupport.h"

#include "core/Keyboard.h"
#include "data/DotArt.h"
#include "games/racing/RacingManager.h"
#include "games/racing/RacingThreeManager.h"
#include "games/racing/RacingTwoManager.h"
#include "games/racing/RoadPieceReader.h"

#include <set>

namespace pixelora {
namespace {

constexpr PlayGameStatus racingThree = PlayGameStatus::PlayRacingThree;

// A group made for a test: cars in the given lanes, a last dot at each car's middle.
std::unique_ptr<EnemyRacingThree> MakeGroup(const std::vector<int>& lanes)
{
    // The rows are listed from the top, while y counts up from the bottom, so "###" lies at y 2,
    // the row given to the last dot below.
    const std::vector<std::string> car { ".#.", "###", ".#.", "#.#" };
    std::vector<std::string> rows(4, std::string(9, '.'));
    auto group = std::make_unique<EnemyRacingThree>("EnemyRacingThree");
    for (const int lane : lanes) {
        // A lane number is the car's middle column, so the dots go to columns lane - 1 to lane +
        // 1: lane 7 fills columns 6 to 8, the last of the nine.
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (int column = 0; column < 3; ++column)
                if (car[row][static_cast<std::size_t>(column)] == '#')
                    rows[row][static_cast<std::size_t>(lane - 1 + column)] = '#';
        group->lastDots.push_back({ static_cast<float>(lane), 2.0f });
    }
    RoadPieceReader::AddDots(*group, DotArt::FromRows(rows, "test"));
    return group;
}

struct RacingThreeTest : RacingConsoleTest {
    RacingThreeManager* manager { nullptr };

    void StartRacingThree(int level = 1, int speed = 1) { manager = Start<RacingThreeManager>(racingThree, level, speed); }
    void Tap(RacerStatus direction)
    {
        direction == RacerStatus::MoveRight ? manager->StartMoveRight() : manager->StartMoveLeft();
        // The frame between start and end lets the game act on the press before it is released.
        Frames(1);
        manager->EndMove();
    }
    // Markers are found by the child name "Seperator", spelled exactly so. Equal readings a second
    // apart show that they have stopped.
    std::vector<float> MarkerRows() const
    {
        std::vector<float> rows;
        for (const auto& child : manager->Children())
            if (child->Name() == "Seperator")
                rows.push_back(child->LocalPosition().y);
        return rows;
    }
};

TEST_F(RacingThreeTest, OnePressMovesOneLaneAndNoneBeyondTheOuterLanes)
{
    StartRacingThree();
    ASSERT_EQ(CarColumn(*manager), 4);
    struct Press {
        RacerStatus direction;
        int column;
    };
    for (const Press press : { Press { RacerStatus::MoveRight, 7 }, Press { RacerStatus::MoveRight, 7 },
             Press { RacerStatus::MoveLeft, 4 }, Press { RacerStatus::MoveLeft, 1 }, Press { RacerStatus::MoveLeft, 1 } }) {
        Tap(press.direction);
        EXPECT_EQ(CarColumn(*manager), press.column);
    }
    manager->StartMoveRight();
    Frames(10); // held: one lane only
    EXPECT_EQ(CarColumn(*manager), 4);
    EXPECT_TRUE(manager->isPlaying);
}

// A car in the right lane covers its middle column from its origin row + 1 to + 3.
TEST_F(RacingThreeTest, ALaneChangeOntoADotOfTheLaneColumnCrashesAndStopsBothRoutines)
{
    const auto rightCar = MakeGroup({ 7 });
    struct Case {
        int groupRow;
        bool crashes;
    };
    // The car stands on rows 0 to 3. The group's middle column covers rows 4 to 6 from origin 3
    // and misses, 3 to 5 from origin 2 and hits, -2 to 0 from origin -3 and hits, -3 to -1 from
    // origin -4 and misses.
    for (const Case test : { Case { 3, false }, Case { 2, true }, Case { -3, true }, Case { -4, false } }) {
        StartRacingThree();
        manager->PlacePiece(*rightCar, { 0.0f, static_cast<float>(test.groupRow) });
        Tap(RacerStatus::MoveRight);
        EXPECT_EQ(manager->RacerPlayer() == nullptr, test.crashes) << test.groupRow;
        if (test.crashes) {
            // The markers and the newest group are moved by separate routines, so both are read
            // before and after the second that follows the crash.
            const std::vector<float> markers = MarkerRows();
            const float newest = manager->Obstacles().back()->LocalPosition().y;
            Seconds(1.0f);
            EXPECT_EQ(MarkerRows(), markers);
            EXPECT_EQ(manager->Obstacles().back()->LocalPosition().y, newest);
        }
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(RacingThreeTest, AGroupComingDownTheCarsLaneCrashesWhenItsBottomRowReachesTheCarsTopRow)
{
    StartRacingThree();
    const auto middleCar = MakeGroup({ 4 });
    manager->PlacePiece(*middleCar, { 0.0f, 5.0f });
    const std::vector<float> markers = MarkerRows();
    manager->StepObstacles(); // origin 4: its bottom row on row 4
    EXPECT_TRUE(manager->isPlaying);
    manager->StepObstacles(); // origin 3: on the car's top row
    EXPECT_FALSE(manager->isPlaying);
    Seconds(1.0f);
    EXPECT_EQ(MarkerRows(), markers);
}

TEST_F(RacingThreeTest, AfterTwoCarsInNeighbouringLanesTheGapGrowsWithTheSpeed)
{
    struct Case {
        std::vector<int> lanes;
        int speed;
        std::set<int> gaps;
    };
    // Neighbouring lanes give 9 or 10 at speeds 1 and 3, 10 at speeds 4 and 6, 11 at 7 and 8, and
    // 12 at 9 and 10. Cars in lanes 1 and 7, or a single car, keep 9 or 10 even at speed 10.
    for (const Case& test : { Case { { 1, 4 }, 1, { 9, 10 } }, Case { { 4, 7 }, 3, { 9, 10 } }, Case { { 1, 4 }, 4, { 10 } },
             Case { { 4, 7 }, 6, { 10 } }, Case { { 1, 4 }, 7, { 11 } }, Case { { 4, 7 }, 8, { 11 } },
             Case { { 1, 4 }, 9, { 12 } }, Case { { 4, 7 }, 10, { 12 } }, Case { { 1, 7 }, 10, { 9, 10 } },
             Case { { 4 }, 10, { 9, 10 } } }) {
        StartRacingThree(1, test.speed);
        const auto last = MakeGroup(test.lanes);
        std::set<int> gaps;
        // Where two gaps are allowed the choice varies, so many draws are collected. Comparing
        // whole sets demands both values and rules out a third.
        for (int draw = 0; draw < 200; ++draw)
            gaps.insert(manager->NextGap(*last));
        EXPECT_EQ(gaps, test.gaps) << "speed " << test.speed << " lanes " << test.lanes.size();
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(RacingThreeTest, AGroupIsPassedWhenItsOriginReachesRowMinusFour)
{
    StartRacingThree(2, 3);
    // The group is about to be put on rows the car occupies, where it could crash the car instead
    // of passing it.
    World::Current().Destroy(manager->RacerPlayer());
    // The first step takes the origin from -2 to -3, which does not count yet, and the second to
    // -4, which does.
    manager->Obstacles().front()->SetLocalPosition({ 0.0f, -2.0f });
    manager->StepObstacles();
    EXPECT_EQ(manager->crossedEnemies, 0);
    manager->StepObstacles();
    EXPECT_EQ(manager->crossedEnemies, 1);
    // Level 2 at speed 3 gives 100 + 75 + 30 - 40 = 165, the same value as in the scoring table of
    // the next test.
    EXPECT_EQ(manager->currentScore, 100 + 25 * 3 + 15 * 2 - 40);
}

TEST_F(RacingThreeTest, APassScoresByLevelAndSpeedInEachRacingGame)
{
    struct Case {
        PlayGameStatus game;
        int level;
        int speed;
        int points;
    };
    for (const Case test : { Case { PlayGameStatus::PlayRacing, 1, 1, 100 }, Case { PlayGameStatus::PlayRacing, 2, 3, 210 },
             Case { PlayGameStatus::PlayRacingTwo, 1, 1, 100 }, Case { PlayGameStatus::PlayRacingTwo, 10, 10, 640 },
             Case { racingThree, 1, 1, 100 }, Case { racingThree, 2, 3, 165 }, Case { racingThree, 10, 10, 460 } }) {
        // Each case sets the high scores again, because the one before raised its own. Starting
        // from 150, two passes of 100 points reach 200, so the high score has to follow.
        SaveManager::highScoreRacing = SaveManager::highScoreRacingTwo = SaveManager::highScoreRacingThree = 150;
        RacingManagerBase* game = Start<RacingManagerBase>(test.game, test.level, test.speed);
        game->UpdateScore();
        game->UpdateScore();
        EXPECT_EQ(game->currentScore, 2 * test.points) << game->ClassName();
        EXPECT_EQ(*game->Rules().highScore, 2 * test.points) << game->ClassName();
        game->FinishGame();
        Frames(1);
        EXPECT_EQ(Current(), nullptr);
    }
}

// The arrow keys steer as the buttons do: racing's car for as long as a key is held, the other
// two once per key press.
TEST_F(RacingThreeTest, ArrowKeysSteerEachRacingGame)
{
    struct Case {
        PlayGameStatus game;
        int start;
        int afterRight;
        int afterLeft;
    };
    for (const Case test : { Case { PlayGameStatus::PlayRacing, 3, 6, 3 }, Case { PlayGameStatus::PlayRacingTwo, 4, 5, 4 },
             Case { racingThree, 4, 7, 4 } }) {
        RacingManagerBase* game = Start<RacingManagerBase>(test.game);
        ASSERT_EQ(CarColumn(*game), test.start);
        console->KeyEvent(Key::Right, true);
        Frames(10);
        EXPECT_EQ(CarColumn(*game), test.afterRight) << game->ClassName();
        // Right is released before Left goes down, so the two directions are not held together.
        console->KeyEvent(Key::Right, false);
        console->KeyEvent(Key::Left, true);
        Frames(10);
        EXPECT_EQ(CarColumn(*game), test.afterLeft) << game->ClassName();
        console->KeyEvent(Key::Left, false);
        Frames(1);
        game->FinishGame();
        Frames(1);
    }
}

} // namespace
} // namespace pixelora
