/*
 * Turns, blinks and drops the pieces that turn about a pivot. OnCreated starts the blinking of
 * bombs and single bricks, and FallStep sends single bricks through their own fall. The turn
 * methods keep no separate state: Angle reads back the rotation that TurnBy stored.
 */
#include "games/brickpuzzle/TetrisMino.h"

#include "audio/AudioManager.h"
#include "games/brickpuzzle/BrickPuzzleManager.h"
#include "save/SaveManager.h"

#include <cmath>

namespace pixelora {

void TetrisMino::OnCreated()
{
    // Neither blink loop ends by itself; the single brick's handle is kept because landing must
    // stop it.
    if (isBomb)
        StartRoutine(BombOnOff());
    if (isSingle)
        singleOnOffCourtine = StartRoutine(SingleBrickOnOff());
}

std::string TetrisMino::Orientation() const { return std::to_string(static_cast<int>(Angle())); }

void TetrisMino::ShowCells(bool shown)
{
    for (const auto& child : Children())
        child->SetActive(shown);
}

// The single brick's two images on a dot screen: lit (dot1, its resting look) and dark (dot2).
void TetrisMino::ShowSingleImage(bool restingImage) { ShowCells(restingImage); }

Routine TetrisMino::BombOnOff()
{
    for (;;) {
        ShowCells(false);
        co_await WaitSeconds(0.1f);
        ShowCells(true);
        co_await WaitSeconds(0.1f);
    }
}

Routine TetrisMino::SingleBrickOnOff()
{
    for (;;) {
        ShowSingleImage(true);
        co_await WaitSeconds(0.1f);
        ShowSingleImage(false);
        co_await WaitSeconds(0.1f);
    }
}

void TetrisMino::FallStep()
{
    if (isSingle)
        MoveDownSingleBrick();
    else
        MoveDown();
}

void TetrisMino::MoveDownSingleBrick()
{
    if (!IsFallStepDue())
        return;
    BrickPuzzleManager& manager = Manager();
    // The step is taken first and judged afterwards; the last branch takes it back before the
    // brick lands.
    Translate({ 0.0f, -1.0f });
    if (CheckIsInsideGrid() && !CheckIsOverlapOtherTetrisMino()) {
        manager.UpdateGrid(*this);
        if (IsDownCommandActive())
            AudioManager::Instance().PlayMove();
    } else if (CheckIsInsideGrid() && manager.CheckHasSlotInColumn(CellPositions().front())) {
        // Sinks through the filled cell; its board entry stays at the last empty slot.
        if (IsDownCommandActive())
            AudioManager::Instance().PlayMove();
    } else {
        // The blink stops before the lit image is set, or the loop could darken the landed brick
        // again.
        singleOnOffCourtine.Stop();
        ShowSingleImage(true);
        Translate({ 0.0f, 1.0f });
        Land();
    }
    RenewFall();
}

float TetrisMino::Angle() const
{
    // fmod keeps the sign, so -90 stays negative and becomes 270 below.
    float angle = std::fmod(LocalRotation(), 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    return std::nearbyint(angle);
}

float TetrisMino::TurnOfOnePress() const
{
    const float turn = static_cast<float>(SaveManager::brickRotate);
    if (!limitRotation)
        return turn;
    // From 0 a press goes to 90, and the next one back to 0.
    if (SaveManager::brickRotate == 90)
        return Angle() >= turn ? -turn : turn;
    // A turn of -90 is stored as 270, so an angle above 0 means turned, and the press adds 90 to
    // return to 0.
    return Angle() > 0.0f ? -turn : turn;
}

void TetrisMino::TurnBy(float degrees)
{
    float angle = std::fmod(LocalRotation() + degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    SetLocalRotation(angle);
}

bool TetrisMino::TurnForward()
{
    if (!allowRotation)
        return false;
    TurnBy(TurnOfOnePress());
    return true;
}

void TetrisMino::TurnBack()
{
    // The two-orientation toggle applied again goes back where it came from.
    TurnBy(limitRotation ? TurnOfOnePress() : -static_cast<float>(SaveManager::brickRotate));
}

} // namespace pixelora
