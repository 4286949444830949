/*
 * Checks the scoring sums without playing a landing: a test sets the number of cleared rows by
 * hand, calls UpdateScore and reads back score, lines, speed, labels and high score. The call uses
 * up the row count and leaves it at 0, so it has to be set again before each call. Speed feeds
 * both the bonus and the goal, and may itself rise during the call.
 */
#include "BrickPuzzleFixture.h"

namespace pixelora {
namespace {

using TetrisScoringTest = BrickPuzzleFixture;

// Points of one landing after another: level, speed, and the rows of each landing.
TEST_F(TetrisScoringTest, LandingsScoreByRowsSpeedAndLevelBonus)
{
    struct Case {
        int level;
        int speed;
        std::vector<int> landings;
        std::vector<int> points;
    };
    // At speed 2 one row gives 100 + 15 = 115. At level 3 the first two landings get 30 more, 145,
    // and the third does not. At speed 5 four rows give 1500 + 4 x 100 = 1900.
    const std::vector<Case> cases {
        { 1, 1, { 1 }, { 100 } },
        { 1, 1, { 2 }, { 300 } },
        { 1, 1, { 3 }, { 700 } },
        { 1, 1, { 4 }, { 1500 } },
        { 3, 2, { 1, 1, 1 }, { 145, 145, 115 } },
        { 1, 5, { 4 }, { 1900 } },
    };
    for (const Case& test : cases) {
        // The high score is compared with this game's score alone, so each case needs a new
        // console.
        MakeConsole(1);
        TetrisManager& manager = StartGame(PlayGameStatus::PlayTetris, test.level, test.speed);
        for (std::size_t landing = 0; landing < test.landings.size(); ++landing) {
            const int before = manager.currentScore;
            manager.numberOfRowsIsCleard = test.landings[landing];
            manager.UpdateScore();
            EXPECT_EQ(manager.currentScore - before, test.points[landing])
                << "level " << test.level << " speed " << test.speed << " landing " << landing;
            EXPECT_EQ(manager.numberOfRowsIsCleard, 0);
        }
        EXPECT_EQ(GUIManager::Instance().currentScore->Text(), std::to_string(manager.currentScore));
        EXPECT_EQ(SaveManager::highScoreTetris, manager.currentScore);
    }
}

TEST_F(TetrisScoringTest, ReachingTheGoalRaisesTheSpeedAndShowsTheNewGoal)
{
    TetrisManager& manager = StartGame(PlayGameStatus::PlayTetris, 1, 1);
    // With a goal of 20, 19 + 2 = 21 lines reach it, and the 1 left over counts towards the next
    // goal of 25.
    manager.currentLines = 19;
    Sounds();
    manager.numberOfRowsIsCleard = 2;
    manager.UpdateScore();
    EXPECT_EQ(manager.currentLines, 1);
    EXPECT_EQ(SaveManager::speed, 2);
    // The rows that reach the goal count at the raised speed: 300 + 30 x (2 - 1).
    EXPECT_EQ(manager.currentScore, 330);
    EXPECT_FLOAT_EQ(SaveManager::minoMoveDownTimer, 0.6f);
    EXPECT_EQ(GUIManager::Instance().statusGameLabel->Text(), "g o a l");
    EXPECT_EQ(GUIManager::Instance().statusGameValue->Text(), "1/25");
    EXPECT_EQ(Count(Sounds(), "GameWin"), 1);
}

TEST_F(TetrisScoringTest, SpeedTenIsEndlessAndRaisesNothing)
{
    TetrisManager& manager = StartGame(PlayGameStatus::PlayTetris, 1, 10);
    EXPECT_EQ(GUIManager::Instance().statusGameLabel->Text(), "Endless");
    EXPECT_EQ(GUIManager::Instance().statusGameValue->Text(), "");
    // One line short of the goal, so the four rows below would pass it if speed 10 still had one.
    manager.currentLines = SaveManager::goalTetris - 1;
    Sounds();
    manager.numberOfRowsIsCleard = 4;
    manager.UpdateScore();
    EXPECT_EQ(SaveManager::speed, 10);
    EXPECT_EQ(GUIManager::Instance().statusGameLabel->Text(), "Endless");
    EXPECT_EQ(Count(Sounds(), "GameWin"), 0);
}

} // namespace
} // namespace pixelora
