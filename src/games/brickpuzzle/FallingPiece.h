#pragma once

#include "core/Object.h"
#include "core/Vector2.h"
#include "games/common/HoldRepeat.h"
#include "games/common/RunningUpdate.h"
#include "games/brickpuzzle/TetrisMinoStatus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pixelora {

class BrickPuzzleManager;

// What the falling pieces of all brick puzzles share: the command status, hold-to-repeat timing,
// the keyboard, the sideways and fall steps with the landing, the position tests and the turn with
// its sideways shift and undo. How a piece turns is its own (TetrisMino turns about its pivot,
// TetrisFiveMino steps through listed layouts). The cells are the piece's Dot children; the piece
// is a child of its board manager.
class FallingPiece : public RunningUpdate<Object> {
public:
    explicit FallingPiece(std::string name);
    FallingPiece(const FallingPiece&) = default;

    // CheckUserInput while this is the falling piece.

    // Called by the manager once the piece has been made from its template (blinking starts here).
    virtual void OnCreated() { }
    // Makes this the falling piece: status Idle; the handler starts running in the next frame.
    void BecomeFalling();
    // A landed piece has nothing to do each frame: its handler is off until it falls again.
    void StopFalling()
    {
        m_falling = false;
        DisableUpdate();
    }
    bool IsFalling() const { return m_falling; }

    void CheckUserInput();
    void MoveRight() { MoveHorizontal(1); }
    void MoveLeft() { MoveHorizontal(-1); }
    void MoveDown();
    void Rotate();

    bool CheckIsValidPosition() const { return CheckIsInsideGrid() && !CheckIsOverlapOtherTetrisMino(); }
    bool CheckIsInsideGrid() const;
    bool CheckIsOverlapOtherTetrisMino() const;
    int GetOffsetX_OutOfGrid() const;
    void GameOver();

    // The board cells of the live dots (rounded world positions), in child order.
    std::vector<Vector2> CellPositions() const;
    // How the piece is turned, for the sim's dump.
    virtual std::string Orientation() const = 0;

    TetrisMinoStatus tetrisMinoStatus { TetrisMinoStatus::Idle };

    static constexpr float waitButtonDownTimer { 0.2f };
    static constexpr float waitHorizontalTimer { 0.015f };
    static constexpr float waitVerticalTimer { 0.03f };

protected:
    void UpdateWhileRunning() override;
    // The piece has just become the falling piece.
    virtual void OnBecameFalling() { }
    // The step gravity and the down command take (the single brick has its own).
    virtual void FallStep() { MoveDown(); }
    // One turn in the piece's own way; false when it does not turn at all.
    virtual bool TurnForward() = 0;
    virtual void TurnBack() = 0;

    BrickPuzzleManager& Manager() const;
    bool IsDownCommandActive() const;
    // Whether a fall step is taken now: the first at once, later ones after the hold delay and,
    // without a down command, the repeat interval.
    bool IsFallStepDue();
    // The landing after the blocked step was moved back: sound, then the manager's checks.
    void Land();
    void RenewFall();

private:
    void BeginFallingFrame();
    void MoveHorizontal(int columns);
    bool IsHorizontalStepDue();
    bool TryShiftBackOntoBoard();

    double fall { 0.0 };
    HoldRepeat horizontalRepeat;
    HoldRepeat verticalRepeat;

    bool m_falling { false };
    bool m_fallStarted { false };
    std::uint64_t m_becameFallingFrame { 0 };
};

} // namespace pixelora
