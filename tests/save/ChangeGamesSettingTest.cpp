/*
 * Sets SaveManager::speed, calls ChangeGamesSetting and compares the goal and step times it leaves
 * behind. These fields are shared by the whole program and the call writes into them, so what a
 * test sees can depend on values left by an earlier call. Speed 10 shows this: it sets the fall
 * interval but not the goal.
 */
#include "SaveTestSupport.h"

namespace pixelora::testing {
namespace {

TEST_F(SaveManagerTest, BrickPuzzleGoalAndFallIntervalFollowTheSpeed)
{
    struct Case {
        std::int32_t speed;
        std::int32_t goalBefore;
        std::int32_t goal;
        float minoMoveDownTimer;
    };
    // From speed 1 to 9 the goals here follow 20 + 5 * (speed - 1): speed 5 gives 40 and speed 9
    // gives 60. Each goalBefore in those rows differs from the expected goal, so a missing
    // assignment shows.
    const Case cases[] {
        { 1, 60, 20, 0.8f },
        { 2, 20, 25, 0.6f },
        { 5, 20, 40, 0.25f },
        { 7, 20, 50, 0.135f },
        { 9, 20, 60, 0.075f },
        { 10, 60, 60, 0.05f }, // the goal keeps its value
        { 10, 33, 33, 0.05f },
        { 11, 33, 33, 0.42f }, // other speeds change neither
        { 0, 33, 33, 0.42f },
    };
    for (const Case& test : cases) {
        SaveManager::speed = test.speed;
        SaveManager::goalTetris = test.goalBefore;
        // A marker that matches no speed's interval, so an untouched timer can be told from a
        // written one.
        SaveManager::minoMoveDownTimer = 0.42f;
        SaveManager::ChangeGamesSetting();
        EXPECT_EQ(SaveManager::goalTetris, test.goal) << test.speed;
        EXPECT_EQ(SaveManager::minoMoveDownTimer, test.minoMoveDownTimer) << test.speed;
    }
}

TEST_F(SaveManagerTest, SpeedButtonFromNineToTenAndWrapToOne)
{
    SaveManager::speed = 9;
    SaveManager::ChangeGamesSetting();
    // Speed 10 must follow 9 here: the 60 expected below is the goal that speed 9 left.
    SaveManager::speed = 10;
    SaveManager::ChangeGamesSetting();
    EXPECT_EQ(SaveManager::goalTetris, 60);
    EXPECT_EQ(SaveManager::minoMoveDownTimer, 0.05f);
    SaveManager::speed = 1;
    SaveManager::ChangeGamesSetting();
    EXPECT_EQ(SaveManager::goalTetris, 20);
    EXPECT_EQ(SaveManager::minoMoveDownTimer, 0.8f);
}

TEST_F(SaveManagerTest, StepTimesAtTopSpeed)
{
    SaveManager::speed = 10;
    SaveManager::ChangeGamesSetting();
    // The tolerance allows for float rounding and is still far below 0.0001, the last digit
    // checked.
    EXPECT_NEAR(SaveManager::tankEnemyRateMoveTimer, 0.13f, 1e-6f);
    EXPECT_NEAR(SaveManager::bulletEnemyRateMoveTimer, 0.0349f, 1e-6f);
    EXPECT_NEAR(SaveManager::seperatorsMoveTimer, 0.0802f, 1e-6f);
    EXPECT_NEAR(SaveManager::racerEnemyMoveTimer, 0.045f, 1e-6f);
    EXPECT_NEAR(SaveManager::obstacleMoveTimer, 0.045f, 1e-6f);
    EXPECT_NEAR(SaveManager::snakeRateMoveTimer, 0.199f, 1e-6f);
    EXPECT_NEAR(SaveManager::timeFallDownSupplementShooting, 1.7f, 1e-6f);
    EXPECT_NEAR(SaveManager::timeFallDownShootingPlayers, 0.725f, 1e-6f);
    EXPECT_NEAR(SaveManager::timeMoveBall, 0.0402f, 1e-6f);
    EXPECT_NEAR(SaveManager::timeMoveCrocodile, 0.5002f, 1e-6f);
    EXPECT_NEAR(SaveManager::timeMoveMinosEnemy, 0.255f, 1e-6f);
}

TEST_F(SaveManagerTest, SpeedOneDiffersFromTheStartDefaultsAndFixedTimesNeverChange)
{
    // Speed is not set, so this relies on it starting at 1. The obstacle time goes from its
    // default 0.11 to 0.18 and the supplement time from 3.25 to 3.5.
    SaveManager::ChangeGamesSetting();
    EXPECT_EQ(SaveManager::obstacleMoveTimer, 0.18f);
    EXPECT_EQ(SaveManager::timeFallDownSupplementShooting, 3.5f);
    EXPECT_EQ(SaveManager::tankEnemyRateMoveTimer, 0.4f);
    EXPECT_EQ(SaveManager::snakeRateMoveTimer, 1.0f);

    SaveManager::speed = 10;
    SaveManager::ChangeGamesSetting();
    // From here on the values equal the start defaults, even at top speed.
    EXPECT_EQ(SaveManager::tankPlayerRateMoveTimer, 0.13f);
    EXPECT_EQ(SaveManager::bulletPlayerRateMoveTimer, 0.035f);
    EXPECT_EQ(SaveManager::waitFireTimer, 0.3f);
    EXPECT_EQ(SaveManager::seperatorsMoveFastTimer, 0.04f);
    EXPECT_EQ(SaveManager::racerEnemyMoveFastTimer, 0.018f);
    EXPECT_EQ(SaveManager::obstacleMoveFastTimer, 0.018f);
    EXPECT_EQ(SaveManager::timeMoveBallFast, 0.01f);
    EXPECT_EQ(SaveManager::level, 1);
}

} // namespace
} // namespace pixelora::testing
