/*
 * Runs the piece under the player's control, frame by frame. UpdateWhileRunning lets
 * CheckUserInput act once the piece is falling, and that turns keys and the button command in
 * tetrisMinoStatus into sideways steps, turns and fall steps. Each move is made first, then tested
 * against the board, and either entered with UpdateGrid or undone. A blocked fall step lands the
 * piece and passes control to the manager.
 */
#include "games/brickpuzzle/FallingPiece.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "games/brickpuzzle/BrickPuzzleManager.h"
#include "save/SaveManager.h"

#include <algorithm>
#include <stdexcept>

namespace pixelora {

namespace {

// Absorbs float steps in the fall interval (0.8f is slightly above 0.8) so that a whole number of
// frames comes out whole.
constexpr double fallTolerance { 1e-5 };

double Now() { return World::Current().Clock().Time(); }
float FrameTime() { return World::Current().Clock().DeltaTime(); }

} // namespace

FallingPiece::FallingPiece(std::string name)
    : RunningUpdate<Object>(std::move(name))
{
    EnableUpdate();
}

// A piece without a parent fails here too, as the cast of a null pointer gives null.
BrickPuzzleManager& FallingPiece::Manager() const
{
    auto* manager = dynamic_cast<BrickPuzzleManager*>(Parent());
    if (manager == nullptr)
        throw std::logic_error(Name() + ": a falling piece must be a child of its board manager");
    return *manager;
}

// Clearing m_fallStarted makes the gravity clock start afresh in the first frame the piece
// handles.
void FallingPiece::BecomeFalling()
{
    tetrisMinoStatus = TetrisMinoStatus::Idle;
    m_falling = true;
    m_fallStarted = false;
    m_becameFallingFrame = World::Current().Clock().FrameCount();
    EnableUpdate();
    OnBecameFalling();
}

void FallingPiece::UpdateWhileRunning()
{
    // A piece made falling during this frame's handlers waits for the next frame. (Held into a
    // pause, a down or sideways command must not repeat: its release comes only after the pause.)
    const GameClock& clock = World::Current().Clock();
    if (!m_falling || clock.FrameCount() <= m_becameFallingFrame)
        return;
    if (!m_fallStarted)
        BeginFallingFrame();
    CheckUserInput();
}

// The clock is set as if most of the interval had passed. With an interval of 0.8 s and frames of
// 1/60 s, about 0.717 s already counts, and five more frames make up the rest.
void FallingPiece::BeginFallingFrame()
{
    m_fallStarted = true;
    // The first gravity step comes about five frames from now.
    fall = Now() + 5.0 * FrameTime() - SaveManager::minoMoveDownTimer;
}

void FallingPiece::CheckUserInput()
{
    const Keyboard& keys = World::Current().Input();
    // Releases come before moves, so an ended command takes no further step in this frame. The
    // move commands stay in the status until ended, which is what lets a held button repeat.
    if (keys.GameKeyUp(Key::Right) || keys.GameKeyUp(Key::Left)
        || tetrisMinoStatus == TetrisMinoStatus::EndMoveHorizontal) {
        tetrisMinoStatus = TetrisMinoStatus::Idle;
        horizontalRepeat.Release();
    }
    if (keys.GameKeyUp(Key::Down) || tetrisMinoStatus == TetrisMinoStatus::EndMoveDown) {
        tetrisMinoStatus = TetrisMinoStatus::Idle;
        verticalRepeat.Release();
    }
    if (keys.GameKey(Key::Right) || tetrisMinoStatus == TetrisMinoStatus::MoveRight)
        MoveRight();
    if (keys.GameKey(Key::Left) || tetrisMinoStatus == TetrisMinoStatus::MoveLeft)
        MoveLeft();
    // The command is cleared at once, so one press of the button gives one turn.
    if (keys.GameKeyDown(Key::Up) || tetrisMinoStatus == TetrisMinoStatus::Rotate) {
        tetrisMinoStatus = TetrisMinoStatus::Idle;
        Rotate();
    }
    // The fall step stays last because it may land the piece and start the manager's checks.
    if (Now() - fall + fallTolerance >= SaveManager::minoMoveDownTimer || IsDownCommandActive())
        FallStep();
}

bool FallingPiece::IsDownCommandActive() const
{
    return tetrisMinoStatus == TetrisMinoStatus::MoveDown || World::Current().Input().GameKey(Key::Down);
}

bool FallingPiece::IsHorizontalStepDue() { return horizontalRepeat.IsStepDue(waitButtonDownTimer, waitHorizontalTimer); }

// The board keeps the old cells until UpdateGrid, so an undone step needs no change there.
void FallingPiece::MoveHorizontal(int columns)
{
    if (!IsHorizontalStepDue())
        return;
    Translate({ static_cast<float>(columns), 0.0f });
    if (CheckIsValidPosition()) {
        Manager().UpdateGrid(*this);
        AudioManager::Instance().PlayMove();
    } else {
        Translate({ static_cast<float>(-columns), 0.0f });
    }
}

bool FallingPiece::IsFallStepDue()
{
    // A held down command steps every frame once the hold delay has passed.
    return verticalRepeat.IsStepDue(waitButtonDownTimer, IsDownCommandActive() ? 0.0f : waitVerticalTimer);
}

void FallingPiece::RenewFall() { fall = Now(); }

void FallingPiece::MoveDown()
{
    // Leaving here does not renew the fall time, so a gravity step that is due is tried again in
    // the next frame.
    if (!IsFallStepDue())
        return;
    const Vector2 step { 0.0f, static_cast<float>(Manager().Geometry().FallStep()) };
    Translate(step);
    if (CheckIsValidPosition()) {
        Manager().UpdateGrid(*this);
        if (IsDownCommandActive())
            AudioManager::Instance().PlayMove();
    } else {
        // The piece goes back to its last valid cells before landing, so they match what the board
        // holds.
        Translate(step * -1.0f);
        Land();
    }
    RenewFall();
}

void FallingPiece::Land()
{
    AudioManager::Instance().PlayLand();
    // Stopped first, so the manager's checks find a piece that is no longer falling.
    StopFalling();
    Manager().OnPieceLanded(*this);
}

// A refused turn must leave no trace: TryShiftBackOntoBoard undoes its own shift on failure, then
// TurnBack undoes the turn.
void FallingPiece::Rotate()
{
    if (!TurnForward())
        return;
    if (CheckIsValidPosition() || TryShiftBackOntoBoard()) {
        Manager().UpdateGrid(*this);
        AudioManager::Instance().PlayRotate();
        return;
    }
    TurnBack();
}

bool FallingPiece::TryShiftBackOntoBoard()
{
    // A piece inside the board was refused for an overlap, and an overlap is not cured by
    // shifting.
    if (CheckIsInsideGrid() || CheckIsOverlapOtherTetrisMino())
        return false;
    const int overhang = GetOffsetX_OutOfGrid();
    if (overhang == 0)
        return false;
    // The shift is the overhang reversed: a cell at column -1 gives -1 and moves the piece one to
    // the right.
    Translate({ static_cast<float>(-overhang), 0.0f });
    if (CheckIsValidPosition())
        return true;
    Translate({ static_cast<float>(overhang), 0.0f });
    return false;
}

std::vector<Vector2> FallingPiece::CellPositions() const
{
    std::vector<Vector2> cells;
    cells.reserve(ChildCount());
    for (const auto& child : Children()) {
        if (child->IsDot() && child->IsAlive())
            cells.push_back(FunctionLibrary::Round(child->WorldPosition()));
    }
    return cells;
}

// With no live dots there is nothing to fail, so the answer is true.
bool FallingPiece::CheckIsInsideGrid() const
{
    const StackGeometry& geometry = Manager().Geometry();
    for (const Vector2 cell : CellPositions()) {
        const int column = static_cast<int>(cell.x);
        if (column < 0 || column >= StackGeometry::gridWidth || !geometry.IsRowInside(static_cast<int>(cell.y)))
            return false;
    }
    return true;
}

bool FallingPiece::CheckIsOverlapOtherTetrisMino() const
{
    const BrickPuzzleManager& manager = Manager();
    for (const Vector2 cell : CellPositions()) {
        const Object* occupant = manager.CellAt(cell);
        // The piece's own dots are still entered at their old cells and must not block it.
        if (occupant != nullptr && occupant->Parent() != this)
            return true;
    }
    return false;
}

int FallingPiece::GetOffsetX_OutOfGrid() const
{
    // A piece off the board at the bottom or top only cannot be helped by a sideways shift: 0.
    int minX = 0;
    // Starting from the board's edges makes the result 0 when no cell sticks out. With 11 columns,
    // a cell at column 12 gives 2.
    int maxX = StackGeometry::gridWidth - 1;
    for (const Vector2 cell : CellPositions()) {
        minX = std::min(minX, static_cast<int>(cell.x));
        maxX = std::max(maxX, static_cast<int>(cell.x));
    }
    if (minX < 0)
        return minX;
    return maxX - (StackGeometry::gridWidth - 1);
}

void FallingPiece::GameOver() { Manager().GameOver(); }

} // namespace pixelora
