/*
 * Checks how one piece behaves over time: fall steps, held buttons and keys, turns at the walls
 * and the floor, and pauses. A test puts a piece on a known cell, gives input through a manager or
 * the console's keys, steps a fixed number of frames and compares position, angle and sounds.
 * Several of these counts are exact, so a change in when a piece handles its input or its timers
 * within a frame shows up here as a difference of one.
 */
#include "BrickPuzzleFixture.h"

namespace pixelora {
namespace {

using TetrisMinoTest = BrickPuzzleFixture;

TEST_F(TetrisMinoTest, AFreshPieceTakesItsFirstFallStepFiveFramesAfterItStartsFalling)
{
    SaveManager::level = 1;
    SaveManager::speed = 1;
    SaveManager::ChangeGamesSetting();
    // The game is started by hand so that the frame of the very first spawn can be caught.
    GameManager::Instance().PlayTetris();
    TetrisManager& manager = TetrisManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return manager.CurrentPiece() != nullptr; }));
    const std::uint64_t spawnFrame = Frame();
    const float spawnRow = manager.CurrentPiece()->LocalPosition().y;
    ASSERT_TRUE(RunUntil([&] { return manager.CurrentPiece()->LocalPosition().y != spawnRow; }));
    // It runs as the falling piece from the frame after its spawn; five frames later it falls.
    EXPECT_EQ(Frame(), spawnFrame + 6);
    EXPECT_EQ(manager.CurrentPiece()->LocalPosition().y, spawnRow - 1.0f);
}

TEST_F(TetrisMinoTest, HoldingRightAgainstTheWallPlaysNoMoveSound)
{
    TetrisManager& manager = StartGame();
    // The square covers its pivot column and the one to the right, so on columns 0 to 10 the pivot
    // can go no further than 9.
    TetrisMino& piece = Place(manager, "TetrisMino_O", { 7.0f, 10.0f });
    GameManager::Instance().StartMoveRight();
    ASSERT_TRUE(RunUntil([&] { return piece.LocalPosition().x == 9.0f; }, 60));
    // The two real moves, 7 to 8 and 8 to 9, made sounds of their own; they are dropped before the
    // count.
    Sounds();
    Frames(30);
    EXPECT_EQ(piece.LocalPosition().x, 9.0f);
    EXPECT_EQ(Count(Sounds(), "PlayMove"), 0);
    // The button is still held, so the status stays although the piece no longer moves.
    EXPECT_EQ(piece.tetrisMinoStatus, TetrisMinoStatus::MoveRight);
}

TEST_F(TetrisMinoTest, TurnsComeBackToTheTemplateOrientation)
{
    struct Case {
        std::string piece;
        int presses;
    };
    for (const Case& test : { Case { "TetrisMino_S", 2 }, Case { "TetrisMino_I", 2 }, Case { "TetrisMino_T", 4 },
             Case { "TetrisMino_L", 4 } }) {
        for (const int brickRotate : { -90, 90 }) {
            SaveManager::brickRotate = brickRotate;
            TetrisManager& manager = StartGame();
            TetrisMino& piece = Place(manager, test.piece, { 5.0f, 10.0f });
            const std::vector<Vector2> before = piece.CellPositions();
            std::vector<float> angles;
            for (int press = 0; press < test.presses; ++press) {
                manager.Rotate();
                Frames(1);
                angles.push_back(piece.Angle());
            }
            EXPECT_EQ(piece.CellPositions(), before) << test.piece << " " << brickRotate;
            // Shows that the first press did turn the piece. A piece that never turned would pass
            // the comparison of cells above.
            EXPECT_NE(angles.front(), 0.0f) << test.piece << " " << brickRotate;
            // This loop keeps the same console, so the running game is ended before the next one
            // starts.
            GameManager::Instance().FinishGame();
            Frames(1);
        }
    }
}

TEST_F(TetrisMinoTest, TheSquareDoesNotTurnAndMakesNoSound)
{
    TetrisManager& manager = StartGame();
    TetrisMino& piece = Place(manager, "TetrisMino_O", { 5.0f, 10.0f });
    Sounds();
    manager.Rotate();
    Frames(1);
    EXPECT_EQ(piece.Angle(), 0.0f);
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 0);
}

TEST_F(TetrisMinoTest, ATurnOffTheLeftEdgeShiftsRightAndIsUndoneWhenTheShiftOverlaps)
{
    // An upright straight piece in column 0 turns flat: one cell would be in column -1.
    TetrisManager& manager = StartGame();
    // Flat, the piece reaches from one cell left of its pivot to two cells right of it. At column
    // 0 that is -1 to 2, and the shift to column 1 makes it 0 to 3.
    TetrisMino& piece = Place(manager, "TetrisMino_I", { 0.0f, 10.0f }, 270.0f);
    Sounds();
    manager.Rotate();
    Frames(1);
    EXPECT_EQ(piece.Angle(), 0.0f);
    EXPECT_EQ(piece.LocalPosition().x, 1.0f);
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 1);

    MakeConsole(1);
    TetrisManager& blocked = StartGame();
    // The dot is outside the turned cells -1 to 2 but inside the shifted cells 0 to 3, so it is
    // the shift that fails and not the turn. Angle and position must then both go back.
    blocked.AddGarbageDot({ 3.0f, 10.0f });
    TetrisMino& upright = Place(blocked, "TetrisMino_I", { 0.0f, 10.0f }, 270.0f);
    const std::vector<Vector2> before = upright.CellPositions();
    Sounds();
    blocked.Rotate();
    Frames(1);
    EXPECT_EQ(upright.Angle(), 270.0f);
    EXPECT_EQ(upright.CellPositions(), before);
    EXPECT_EQ(Count(Sounds(), "PlayRotate"), 0);
}

TEST_F(TetrisMinoTest, ATurnBelowTheFloorIsUndoneWithoutAShift)
{
    TetrisManager& manager = StartGame();
    // Upright, the piece would reach below row 0. Moving it sideways can't cure that, so the turn
    // is taken back and x stays 5.
    TetrisMino& piece = Place(manager, "TetrisMino_I", { 5.0f, 0.0f });
    manager.Rotate();
    Frames(1);
    EXPECT_EQ(piece.Angle(), 0.0f);
    EXPECT_EQ(piece.LocalPosition(), (Vector2 { 5.0f, 0.0f }));
}

// Frames from one fall step to the next, with or without a tap of down in between.
int FramesToSecondFallStep(TetrisManager& manager, bool tapDown, const std::function<void(int)>& frames)
{
    FallingPiece& piece = *manager.CurrentPiece();
    const auto waitForStep = [&](int counted) {
        const float row = piece.LocalPosition().y;
        // The limit of 200 ends the loop if the piece never moves.
        while (piece.LocalPosition().y == row && counted < 200) {
            frames(1);
            ++counted;
        }
        return counted;
    };
    waitForStep(0);
    frames(10);
    if (tapDown) {
        manager.StartMoveDown();
        frames(1);
        manager.EndMoveDown();
    }
    // The row is read after the tap, so a row moved by the tap itself would not end the wait. The
    // count starts with the frames already run since the first step: 10, plus 1 for the tap.
    return waitForStep(tapDown ? 11 : 10);
}

TEST_F(TetrisMinoTest, ReleasingDownMakesTheNextGravityStepImmediate)
{
    const auto frames = [this](int count) { Frames(count); };
    const int withoutTap = FramesToSecondFallStep(StartGame(), false, frames);
    // A new console gives the second measurement the same starting point as the first.
    MakeConsole(1);
    const int withTap = FramesToSecondFallStep(StartGame(), true, frames);
    // 0.8 s at speed 1 is 48 frames; without the release the hold delay and the extra wait add to it.
    EXPECT_EQ(withTap, 48);
    // Only a lower bound is set here: more than 60 frames.
    EXPECT_GT(withoutTap, 48 + 12);
}

TEST_F(TetrisMinoTest, AButtonHeldAcrossALandingDoesNotActOnTheNextPiece)
{
    TetrisManager& manager = StartGame();
    TetrisMino& landing = Place(manager, "TetrisMino_O", { 5.0f, 0.0f });
    GameManager::Instance().StartMoveRight();
    ASSERT_TRUE(RunUntil([&] { return !landing.IsFalling(); }, 300));
    // Comparing addresses tells when another piece has taken over from the landed one.
    ASSERT_TRUE(RunUntil([&] { return manager.CurrentPiece() != &landing; }, 60));
    FallingPiece& next = *manager.CurrentPiece();
    const float column = next.LocalPosition().x;
    // The button was never released, so 40 frames without a move show that the landing ended the
    // press.
    Frames(40);
    EXPECT_EQ(next.tetrisMinoStatus, TetrisMinoStatus::Idle);
    EXPECT_EQ(next.LocalPosition().x, column);
}

TEST_F(TetrisMinoTest, HeldKeyboardKeysDoActOnTheNextPiece)
{
    TetrisManager& manager = StartGame();
    console->KeyEvent(Key::Left, true);
    Frames(1);
    FallingPiece& piece = *manager.CurrentPiece();
    // The column is read one frame after the key went down, so any further move must come from
    // holding it.
    const float column = piece.LocalPosition().x;
    Frames(20);
    EXPECT_LT(piece.LocalPosition().x, column);
    // Paused, the keys are silent.
    console->GetWorld().Clock().SetTimeScale(0.0f);
    const float pausedColumn = piece.LocalPosition().x;
    Frames(30);
    EXPECT_EQ(piece.LocalPosition().x, pausedColumn);
}

TEST_F(TetrisMinoTest, ASoftDropHeldIntoAPauseStopsUntilTheGameRunsAgain)
{
    TetrisManager& manager = StartGame();
    TetrisMino& piece = Place(manager, "TetrisMino_O", { 5.0f, 15.0f });
    GameManager::Instance().StartMoveDown();
    Frames(16); // past the hold delay: one row a frame
    const float row = piece.LocalPosition().y;
    Frames(1);
    // Sets the pace that the pause has to interrupt: one row in one frame.
    ASSERT_EQ(piece.LocalPosition().y, row - 1.0f);
    GUIManager::Instance().PressStartPauseGame();
    Frames(30);
    EXPECT_EQ(piece.LocalPosition().y, row - 1.0f);
    GUIManager::Instance().PressStartPauseGame();
    // A single frame is enough after the pause, so the drop goes on at once without a new hold
    // delay.
    Frames(1);
    EXPECT_EQ(piece.LocalPosition().y, row - 2.0f);
}

} // namespace
} // namespace pixelora
