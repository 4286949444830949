#include "RacingTestSupport.h"

#include "games/racing/RacingManager.h"

#include <cmath>

namespace pixelora {
namespace {

constexpr PlayGameStatus racing = PlayGameStatus::PlayRacing;

struct RacingTest : RacingConsoleTest {
    RacingManager* manager { nullptr };

    void StartRacing(int level = 1, int speed = 1) { manager = Start<RacingManager>(racing, level, speed); }

    // Enemy car 0 at a place of the test's choosing, the others far up the road.
    void PlaceEnemy(int column, int row)
    {
        const auto& cars = manager->RacerEnemies();
        for (std::size_t index = 1; index < cars.size(); ++index)
            cars[index]->SetLocalPosition({ 3.0f, 40.0f + 10.0f * static_cast<float>(index) });
        cars[0]->SetLocalPosition({ static_cast<float>(column), static_cast<float>(row) });
        for (const ObjectHandle<Object>& car : cars)
            manager->UpdateGrid(*car.Get());
    }
    // Runs until the next life has started (after the wait and the rise-and-sink).
    void NextLife()
    {
        for (int frame = 0; frame < 600 && !manager->isPlaying; ++frame)
            Frames(1);
        ASSERT_TRUE(manager->isPlaying);
    }
    void Tap(RacerStatus direction)
    {
        direction == RacerStatus::MoveRight ? manager->StartMoveRight() : manager->StartMoveLeft();
        Frames(1);
        manager->EndMove();
    }
};

// The lane change tests the new lane's column on the bottom four rows, and nothing else.
TEST_F(RacingTest, ALaneChangeCrashesOnlyOntoADotOfTheLaneColumnInRowsZeroToThree)
{
    struct Case {
        int enemyRow; // the enemy car's origin in the right lane; its middle column covers row - 1 to row + 1
        bool crashes;
    };
    for (const Case test : { Case { 5, false }, Case { 4, true }, Case { 1, true }, Case { -1, true }, Case { -2, false } }) {
        StartRacing();
        PlaceEnemy(6, test.enemyRow);
        Tap(RacerStatus::MoveRight);
        EXPECT_EQ(manager->isPlaying, !test.crashes) << test.enemyRow;
        EXPECT_EQ(manager->RacerPlayer() == nullptr, test.crashes) << test.enemyRow;
        if (!test.crashes) {
            EXPECT_EQ(CarColumn(*manager), 6);
        }
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(RacingTest, HoldingRightInTheRightLaneChangesNothing)
{
    StartRacing();
    PlaceEnemy(3, 30);
    manager->StartMoveRight();
    Frames(20);
    EXPECT_EQ(CarColumn(*manager), 6);
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_EQ(manager->Lookup(3, 2), nullptr); // the left lane is empty again
    manager->EndMove();
    manager->StartMoveLeft();
    Frames(1);
    EXPECT_EQ(CarColumn(*manager), 3);
}

// An enemy coming down the player's lane hits at the first step its bottom row reaches the car's
// top row (origin 5); a lane change one step before avoids it.
TEST_F(RacingTest, TheApproachCrashComesAtOriginFiveAndALaneChangeAStepBeforeAvoidsIt)
{
    StartRacing();
    PlaceEnemy(3, 7);
    manager->StepRacerEnemies();
    EXPECT_TRUE(manager->isPlaying); // origin 6
    manager->StepRacerEnemies();
    EXPECT_FALSE(manager->isPlaying); // origin 5
    EXPECT_EQ(Cell(manager->RacerEnemies()[0].Get()), (Vector2 { 3, 5 }));
    manager->FinishGame();
    Frames(1);

    StartRacing();
    PlaceEnemy(3, 6);
    Tap(RacerStatus::MoveRight);
    for (int step = 0; step < 8; ++step)
        manager->StepRacerEnemies();
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_EQ(manager->crossedEnemies, 1); // it went past at origin -2
    EXPECT_EQ(manager->currentScore, 100);
}

// A lane change that crashes ends there: the enemy routine's next step finds no car left in the
// grid, so one crash costs one life.
TEST_F(RacingTest, ALaneChangeCrashCostsOneLifeAndNoSecondCrash)
{
    StartRacing();
    PlaceEnemy(6, 4);
    Tap(RacerStatus::MoveRight);
    ASSERT_FALSE(manager->isPlaying);
    Seconds(1.3f);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, "PlayExpolosionPLayer"), 1);
    EXPECT_EQ(manager->racerPlayerHealth, 3);
}

TEST_F(RacingTest, RaisesTakeTurnsStartingWithSpeedAndStopAtTenTen)
{
    struct Case {
        int level;
        int speed;
        bool levelIsUp;
        int newLevel;
        int newSpeed;
        bool newLevelIsUp;
    };
    for (const Case test : {
             Case { 1, 1, true, 1, 2, false },   // the first raise: speed
             Case { 1, 2, false, 2, 2, true },   // then level
             Case { 3, 10, true, 4, 10, false }, // speed at the top: level instead
             Case { 10, 4, false, 10, 5, false }, // level at the top: speed, and the turn stays
             Case { 10, 10, true, 10, 10, false },
             Case { 10, 10, false, 10, 10, false },
         }) {
        StartRacing(test.level, test.speed);
        manager->levelIsUp = test.levelIsUp;
        manager->crossedEnemies = RacingManagerBase::goal - 1;
        PlaceEnemy(6, -1);
        manager->StepRacerEnemies();
        EXPECT_EQ(SaveManager::level, test.newLevel) << test.level << "/" << test.speed;
        EXPECT_EQ(SaveManager::speed, test.newSpeed) << test.level << "/" << test.speed;
        EXPECT_EQ(manager->levelIsUp, test.newLevelIsUp) << test.level << "/" << test.speed;
        EXPECT_EQ(manager->crossedEnemies, 0);
        EXPECT_FLOAT_EQ(manager->racerEnemyMoveTimer, SaveManager::racerEnemyMoveTimer);
        if (test.newLevel == 10 && test.newSpeed == 10) {
            EXPECT_EQ(StatusLabel(), "E n d l e s s");
            EXPECT_EQ(StatusValue(), "");
        } else {
            EXPECT_EQ(StatusLabel(), "g o a l");
            EXPECT_EQ(StatusValue(), "0/50");
        }
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(RacingTest, ThePassedCountAndTheTurnSurviveACrash)
{
    StartRacing();
    manager->crossedEnemies = 17;
    manager->levelIsUp = false;
    PlaceEnemy(3, 5);
    manager->StepRacerEnemies();
    ASSERT_FALSE(manager->isPlaying);
    NextLife();
    EXPECT_EQ(manager->racerPlayerHealth, 3);
    EXPECT_EQ(manager->crossedEnemies, 17);
    EXPECT_FALSE(manager->levelIsUp);
    EXPECT_EQ(StatusValue(), "17/50");
    EXPECT_EQ(Cell(manager->RacerPlayer()), (Vector2 { 3, 2 }));
}

TEST_F(RacingTest, FastDriveUsesTheFastTimersWithItsSoundButNotAfterACrash)
{
    StartRacing(1, 3);
    PlaceEnemy(6, 200); // nothing comes near while the fast steps are counted
    GameManager& games = GameManager::Instance();
    games.StartMoveUp();
    Frames(1);
    EXPECT_FLOAT_EQ(manager->seperatorsMoveTimer, 0.04f);
    EXPECT_FLOAT_EQ(manager->racerEnemyMoveTimer, 0.018f);
    EXPECT_EQ(Count(Sounds(), "PlayHighSpeed"), 1);
    games.EndMoveUp();
    Frames(1);
    EXPECT_FLOAT_EQ(manager->seperatorsMoveTimer, SaveManager::seperatorsMoveTimer);
    EXPECT_FLOAT_EQ(manager->racerEnemyMoveTimer, SaveManager::racerEnemyMoveTimer);
    EXPECT_EQ(Count(Sounds(), "StopHighSpeed"), 1);

    // Held fire: the markers step every 0.04 s (three frames).
    const Object* marker = nullptr;
    for (const auto& child : manager->Children()) {
        if (child->Name() == "Seperator") {
            marker = child.get();
            break;
        }
    }
    ASSERT_NE(marker, nullptr);
    games.StartEnter();
    Frames(20); // the wait begun at the normal pace ends first
    int steps = 0;
    float last = marker->LocalPosition().y;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        steps += marker->LocalPosition().y != last ? 1 : 0;
        last = marker->LocalPosition().y;
    }
    EXPECT_EQ(steps, 10);
    games.EndEnter();

    PlaceEnemy(3, 5);
    manager->StepRacerEnemies();
    ASSERT_FALSE(manager->isPlaying);
    Sounds();
    games.StartEnter();
    Frames(1);
    games.EndEnter();
    Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayHighSpeed"), 0);
    NextLife();
    games.StartEnter();
    Frames(1);
    EXPECT_EQ(Count(Sounds(), "PlayHighSpeed"), 1);
}

// Seeded counts over many placements: the lane follows the level's odds, and the gap its lane.
TEST_F(RacingTest, TheNextCarsLaneAndGapFollowTheLevel)
{
    for (const auto& [level, changeOdds] : { std::pair { 1, 0.5 }, std::pair { 5, 0.845 }, std::pair { 10, 0.975 } }) {
        StartRacing(level, 1);
        const auto& cars = manager->RacerEnemies();
        constexpr int draws = 20000;
        int changes = 0;
        for (int draw = 0; draw < draws; ++draw) {
            const int index = 1 + draw % 4;
            const Vector2 previous = Cell(cars[static_cast<std::size_t>(index - 1)].Get());
            manager->RePositionRacerEnemy(index);
            const Vector2 placed = Cell(cars[static_cast<std::size_t>(index)].Get());
            const int gap = static_cast<int>(placed.y - previous.y);
            if (placed.x != previous.x) {
                ++changes;
                EXPECT_TRUE(gap == 9 || gap == 10) << gap;
            } else {
                EXPECT_TRUE(gap >= 5 && gap <= 10) << gap;
            }
            ASSERT_TRUE(placed.x == 3.0f || placed.x == 6.0f);
            if (index == 4)
                for (const auto& car : cars)
                    car->SetLocalPosition(Cell(car.Get()) - Vector2 { 0.0f, placed.y });
        }
        EXPECT_NEAR(static_cast<double>(changes) / draws, changeOdds, 0.015) << "level " << level;
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(RacingTest, ThePlayerCarStartsInTheLeftLaneWithFiveCarsAhead)
{
    StartRacing();
    EXPECT_EQ(Cell(manager->RacerPlayer()), (Vector2 { 3, 2 }));
    const auto& cars = manager->RacerEnemies();
    ASSERT_EQ(cars.size(), 5u);
    EXPECT_EQ(Cell(cars[0].Get()), (Vector2 { 3, 22 }));
    for (std::size_t index = 1; index < cars.size(); ++index)
        EXPECT_GE(Cell(cars[index].Get()).y - Cell(cars[index - 1].Get()).y, 5.0f);
    EXPECT_EQ(StatusLabel(), "g o a l");
    EXPECT_EQ(StatusValue(), "0/50");
}

} // namespace
} // namespace pixelora
