#include "MatchThreeTestSupport.h"

#include "screen/GUIManager.h"

namespace pixelora {
namespace {

constexpr MinoSide left = MinoSide::Left;
constexpr MinoSide center = MinoSide::Center;
constexpr MinoSide right = MinoSide::Right;

TEST_F(MatchThreeConsoleTest, StartPutsBothRowsInPlaceWithTheGoal)
{
    for (const auto& [level, playerRow] : { std::pair { 1, 0 }, std::pair { 10, 9 } }) {
        MatchThreeManager* manager = Start(level);
        for (const MinoSide side : allMinoSides) {
            const float column = static_cast<float>(MatchThreeManager::ColumnOf(side));
            EXPECT_EQ(Cell(manager->MinoPlayer(side)), (Vector2 { column, static_cast<float>(playerRow) }));
            EXPECT_EQ(Cell(manager->MinoEnemy(side)), (Vector2 { column, 18 }));
            EXPECT_GE(manager->MinoPlayerIndex(side), 0);
            EXPECT_LT(manager->MinoPlayerIndex(side), manager->PieceCount());
        }
        EXPECT_TRUE(manager->isPlaying);
        EXPECT_EQ(Status(), "0/25");
        EXPECT_EQ(console->Ui().Get("statusGameLabel").Text(), "g o a l");
        manager->FinishGame();
        Frames(1);
    }
}

// From row 18 the enemy row needs 19 - level steps of timeMoveMinosEnemy each; the figure warns
// when it is three rows above the player row.
TEST_F(MatchThreeConsoleTest, TheEnemyRowDescendsAStepAtATimeAndWarnsThreeRowsAbove)
{
    struct Case {
        int level;
        int speed;
        int steps;
    };
    for (const Case& test : { Case { 1, 1, 18 }, Case { 10, 1, 9 }, Case { 4, 6, 15 } }) {
        MatchThreeManager* manager = Start(test.level, test.speed);
        Match(*manager);
        int steps = 0;
        int frames = 0;
        bool warned = false;
        while (manager->matchedNumber == 0 && steps < 30) {
            const int step = UntilEnemyStep(*manager);
            ASSERT_GT(step, 0);
            frames += step;
            ++steps;
            if (manager->EnemyRow() == test.level + 2)
                warned = Figure() == "FigureAction";
        }
        const float stepTime = 0.75f - 0.055f * static_cast<float>(test.speed - 1);
        EXPECT_EQ(steps, test.steps) << test.level;
        EXPECT_NEAR(frames / 60.0f, test.steps * stepTime, test.steps / 60.0f) << test.level;
        EXPECT_TRUE(warned) << test.level;
        manager->FinishGame();
        Frames(1);
    }
}

// A row already equal to the enemy's when it arrives counts without a shot: points by level and
// speed, the count, and a new enemy row at the top.
TEST_F(MatchThreeConsoleTest, AMatchingArrivalScoresWithoutAShot)
{
    for (const auto& [level, speed, points] : { std::tuple { 1, 1, 25 }, std::tuple { 10, 10, 115 }, std::tuple { 3, 5, 55 } }) {
        SaveManager::highScoreMatchThree = 0;
        MatchThreeManager* manager = Start(level, speed);
        Match(*manager);
        while (manager->matchedNumber == 0 && manager->isPlaying)
            Frames(1);
        EXPECT_EQ(manager->matchedNumber, 1);
        EXPECT_EQ(manager->currentScore, points) << level << "/" << speed;
        EXPECT_EQ(SaveManager::highScoreMatchThree, points);
        EXPECT_EQ(manager->healthPlayer, 4);
        EXPECT_EQ(Status(), "1/25");
        EXPECT_GT(manager->EnemyRow(), level - 1);
        EXPECT_TRUE(Contains(Sounds(), "PlayLineClear"));
        manager->FinishGame();
        Frames(1);
    }
}

// The shot takes the enemy row's row as its target when fired, rises a row a frame (the first
// at once), and comes back down a row a frame; without a match nothing else happens.
TEST_F(MatchThreeConsoleTest, AShotWithoutAMatchRisesToItsTargetAndReturnsAtNoCost)
{
    MatchThreeManager* manager = Start();
    Mismatch(*manager);
    for (int step = 0; step < 6; ++step)
        UntilEnemyStep(*manager);
    ASSERT_EQ(manager->EnemyRow(), 12);
    Sounds();
    manager->MoveMinosPlayerUp();
    std::vector<int> rows { manager->PlayerRow() };
    while (manager->isMovingMinosPlayerUp && rows.size() < 40) {
        Frames(1);
        rows.push_back(manager->PlayerRow());
    }
    std::vector<int> expected;
    for (int row = 1; row <= 12; ++row)
        expected.push_back(row);
    for (int row = 11; row >= 0; --row)
        expected.push_back(row);
    expected.push_back(0); // the rise ends in the frame after the row is back
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(Contains(Sounds(), "PlayMove"));
    EXPECT_EQ(manager->matchedNumber, 0);
    EXPECT_EQ(manager->healthPlayer, 4);
    EXPECT_EQ(manager->currentScore, 0);
    // The descent kept its pace: the next step comes a step time after the last one.
    EXPECT_NEAR(UntilEnemyStep(*manager) + 24, 45, 1);
}

TEST_F(MatchThreeConsoleTest, AShotThatMatchesDestroysTheEnemyRowAndRestartsTheDescent)
{
    MatchThreeManager* manager = Start();
    Match(*manager);
    for (int step = 0; step < 3; ++step)
        UntilEnemyStep(*manager);
    Frames(20);
    ASSERT_EQ(manager->EnemyRow(), 15);
    manager->MoveMinosPlayerUp();
    Frames(15);
    EXPECT_EQ(manager->matchedNumber, 1);
    EXPECT_EQ(manager->currentScore, 25);
    EXPECT_EQ(manager->EnemyRow(), 18);
    EXPECT_TRUE(manager->isMovingMinosPlayerUp); // on its way back
    // A fresh descent: its first step a whole step time after the match.
    EXPECT_NEAR(UntilEnemyStep(*manager), 45, 1);
    Frames(5);
    EXPECT_EQ(manager->PlayerRow(), 0);
    EXPECT_FALSE(manager->isMovingMinosPlayerUp);
}

// Changes cycle the piece's shape (index + 1, the last back to 0) with the rotate sound; during
// the rise and the lost life's pause they do nothing.
TEST_F(MatchThreeConsoleTest, ChangesCycleShapesOnlyWhilePlayingAndNotRising)
{
    MatchThreeManager* manager = Start();
    SetPlayer(*manager, { 4, 0, 2 });
    Sounds();
    manager->ChangeLeftMinoPlayer();
    manager->ChangeCenterMinoPlayer();
    manager->ChangeRightMinoPlayer();
    EXPECT_EQ(PlayerShapes(*manager), (Shapes { 0, 1, 3 }));
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 3);
    for (const MinoSide side : allMinoSides)
        EXPECT_EQ(Cell(manager->MinoPlayer(side)).y, 0.0f);

    manager->MoveMinosPlayerUp();
    manager->ChangeLeftMinoPlayer();
    Frames(2);
    manager->ChangeRightMinoPlayer();
    EXPECT_EQ(PlayerShapes(*manager), (Shapes { 0, 1, 3 }));
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 0);

    Frames(60);
    Mismatch(*manager);
    const Shapes lost = PlayerShapes(*manager);
    while (manager->isPlaying)
        Frames(1);
    manager->ChangeCenterMinoPlayer();
    manager->MoveMinosPlayerUp();
    Frames(30);
    manager->ChangeLeftMinoPlayer();
    EXPECT_EQ(PlayerShapes(*manager), lost);
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 0);
    EXPECT_FALSE(manager->isMovingMinosPlayerUp);
}

// Button routing: left, up and down (centre), right; fire shoots; releases do nothing.
TEST_F(MatchThreeConsoleTest, TheButtonsChangeTheirPieceAndFireShoots)
{
    MatchThreeManager* manager = Start();
    SetPlayer(*manager, { 0, 0, 0 });
    Tap("left");
    Tap("up");
    Tap("down");
    Tap("right");
    EXPECT_EQ(PlayerShapes(*manager), (Shapes { 1, 2, 1 }));
    Tap("fire");
    EXPECT_TRUE(manager->isMovingMinosPlayerUp);
}

TEST_F(MatchThreeConsoleTest, WithTwoShapesAChangeToggles)
{
    UsePieces({ { "###" }, { ".#." } });
    MatchThreeManager* manager = Start();
    ASSERT_EQ(manager->PieceCount(), 2);
    SetPlayer(*manager, { 0, 1, 0 });
    std::vector<int> lefts;
    for (int change = 0; change < 3; ++change) {
        manager->ChangeLeftMinoPlayer();
        lefts.push_back(manager->MinoPlayerIndex(left));
    }
    EXPECT_EQ(lefts, (std::vector<int> { 1, 0, 1 }));
    manager->ChangeCenterMinoPlayer();
    EXPECT_EQ(manager->MinoPlayerIndex(center), 0);
}

// A mismatched arrival: the burst over each piece that differs (at row 2 for a piece below it,
// else one row above it), the life taken 1.2 s later, then a new start with the score kept.
TEST_F(MatchThreeConsoleTest, AMismatchedArrivalBurstsTheWrongPiecesAndCostsALife)
{
    for (const auto& [level, burstRow] : { std::pair { 1, 2 }, std::pair { 5, 5 } }) {
        MatchThreeManager* manager = Start(level);
        manager->currentScore = 70;
        manager->matchedNumber = 3;
        Match(*manager);
        manager->SetMinoPlayerIndex(left, (manager->MinoEnemyIndex(left) + 1) % manager->PieceCount());
        manager->SetMinoPlayerIndex(right, (manager->MinoEnemyIndex(right) + 1) % manager->PieceCount());
        while (manager->isPlaying)
            Frames(1);
        EXPECT_TRUE(Contains(Sounds(), "PlayExpolosionPLayer"));
        const std::vector<const Object*> bursts = Named(*manager, "Burst");
        ASSERT_EQ(bursts.size(), 2u);
        EXPECT_EQ(Cell(bursts[0]), (Vector2 { 1, static_cast<float>(burstRow) }));
        EXPECT_EQ(Cell(bursts[1]), (Vector2 { 7, static_cast<float>(burstRow) }));
        Frames(71);
        EXPECT_EQ(manager->healthPlayer, 4);
        Frames(1);
        EXPECT_EQ(manager->healthPlayer, 3);
        EXPECT_TRUE(Named(*manager, "Burst").empty());
        while (!manager->isPlaying)
            Frames(1);
        EXPECT_EQ(manager->currentScore, 70);
        EXPECT_EQ(manager->matchedNumber, 3);
        EXPECT_EQ(Status(), "3/25");
        EXPECT_EQ(manager->PlayerRow(), level - 1);
        EXPECT_EQ(manager->EnemyRow(), 18);
        manager->FinishGame();
        Frames(1);
    }
}

TEST_F(MatchThreeConsoleTest, TheFourthLostLifeEndsTheGame)
{
    MatchThreeManager* manager = Start(10, 10);
    const auto alive = manager->Handle();
    for (int life = 0; life < 4; ++life) {
        while (!manager->isPlaying && alive.IsAlive())
            Frames(1);
        ASSERT_TRUE(alive.IsAlive());
        Mismatch(*manager);
        while (manager->isPlaying)
            Frames(1);
        Seconds(1.25f);
    }
    EXPECT_FALSE(alive.IsAlive());
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
}

// The 25th match wins the level: win picture, level + 1 (or 10 back to 1 with the speed raised,
// silently at 10/10), 0/25, and play goes on from a new start after the win picture.
TEST_F(MatchThreeConsoleTest, TheTwentyFifthMatchRaisesTheLevelOrTheSpeed)
{
    struct Case {
        int level;
        int speed;
        int nextLevel;
        int nextSpeed;
        bool jingle;
    };
    for (const Case& test : { Case { 1, 1, 2, 1, true }, Case { 10, 3, 1, 4, true }, Case { 10, 10, 1, 10, false } }) {
        MatchThreeManager* manager = Start(test.level, test.speed);
        manager->matchedNumber = 24;
        Match(*manager);
        while (manager->isPlaying)
            Frames(1);
        EXPECT_EQ(SaveManager::level, test.nextLevel);
        EXPECT_EQ(SaveManager::speed, test.nextSpeed);
        EXPECT_EQ(manager->matchedNumber, 0);
        EXPECT_EQ(Status(), "0/25");
        EXPECT_EQ(manager->PlayerRow(), -1);
        EXPECT_EQ(manager->EnemyRow(), -1);
        EXPECT_FALSE(console->LitCells().empty()); // the win picture
        const std::vector<std::string> sounds = Sounds();
        EXPECT_EQ(Contains(sounds, "GameWin"), test.jingle) << test.level << "/" << test.speed;
        EXPECT_EQ(console->Ui().Get("levelLabel").Text() == "Level up" || console->Ui().Get("speedLabel").Text() == "Speed up",
            test.jingle);
        Seconds(GUIManager::Instance().timeShowingGridWin + 0.05f);
        EXPECT_TRUE(manager->isPlaying);
        EXPECT_EQ(manager->PlayerRow(), test.nextLevel - 1);
        EXPECT_EQ(manager->EnemyRow(), 18);
        EXPECT_EQ(manager->healthPlayer, 4);
        manager->FinishGame();
        Frames(1);
    }
}

// The 25th match made by a shot: the level is won from inside the rising routine, which must not
// go on moving the destroyed row; the next start clears the rise and takes changes again.
TEST_F(MatchThreeConsoleTest, TheTwentyFifthMatchByAShotEndsTheRiseCleanly)
{
    MatchThreeManager* manager = Start(10, 10);
    manager->matchedNumber = 24;
    Match(*manager);
    UntilEnemyStep(*manager);
    manager->MoveMinosPlayerUp();
    Frames(12);
    EXPECT_EQ(SaveManager::level, 1);
    EXPECT_EQ(SaveManager::speed, 10);
    EXPECT_EQ(manager->PlayerRow(), -1);
    Seconds(GUIManager::Instance().timeShowingGridWin + 0.05f);
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_FALSE(manager->isMovingMinosPlayerUp);
    const int before = manager->MinoPlayerIndex(left);
    manager->ChangeLeftMinoPlayer();
    EXPECT_EQ(manager->MinoPlayerIndex(left), (before + 1) % manager->PieceCount());
    EXPECT_EQ(manager->currentScore, 115);
}

// The enemy row arrives (matching) in the frame a shot leaves: a new row appears at the top
// while the shot is on its way. The shot meets nothing, so it scores nothing, even when the new
// row's shapes equal the player's.
TEST_F(MatchThreeConsoleTest, AnArrivalDuringAShotIsNotMatchedAgainByTheShot)
{
    MatchThreeManager* manager = Start();
    Match(*manager);
    // The step times, counted in frames, to find the frame of the arrival.
    std::vector<int> intervals;
    while (manager->EnemyRow() > 1)
        intervals.push_back(UntilEnemyStep(*manager));
    const int interval = intervals.back();
    ASSERT_EQ(interval, intervals[intervals.size() - 2]);
    Frames(interval - 1);
    ASSERT_EQ(manager->EnemyRow(), 1);
    // Fire in the arrival's frame: the shot leaves with the input (its first row at once), then
    // the descent arrives; the shot goes on in the next frame.
    console->PressButton("fire");
    Frames(1);
    console->ReleaseButton("fire");
    EXPECT_EQ(manager->PlayerRow(), 1);
    ASSERT_EQ(manager->matchedNumber, 1);
    ASSERT_EQ(manager->EnemyRow(), 18);
    Match(*manager); // the new row far above has the same shapes
    Frames(5);
    EXPECT_EQ(manager->matchedNumber, 1);
    EXPECT_EQ(manager->currentScore, 25);
    EXPECT_EQ(manager->EnemyRow(), 18);
    EXPECT_EQ(manager->PlayerRow(), 0);
    EXPECT_FALSE(manager->isMovingMinosPlayerUp);
}

TEST_F(MatchThreeConsoleTest, FinishingClearsEverythingAtOnce)
{
    MatchThreeManager* manager = Start();
    const auto alive = manager->Handle();
    manager->MoveMinosPlayerUp();
    manager->FinishGame();
    EXPECT_FALSE(alive.IsAlive());
    EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);
    EXPECT_EQ(Status(), "");
    Frames(2);
}

} // namespace
} // namespace pixelora
