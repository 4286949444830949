#pragma once

#include "core/Object.h"
#include "core/Routine.h"
#include "games/common/RunningUpdate.h"
#include "games/frog/FrogMoveStatus.h"

namespace pixelora {

class FrogManager;

// The frog in play: one blinking dot that hops a step per button press or arrow key, and stays
// on the far bank as a steady dot once it crossed. It is a child of the frog manager.
class FrogPlayer : public RunningUpdate<Object> {
public:
    FrogPlayer();
    FrogPlayer(const FrogPlayer&) = default;

    void CheckInput();
    void MoveRight();
    void MoveLeft();
    void MoveUp();
    void MoveDown();
    // On the field: columns 0 to 9, row 0 or above.
    bool CheckIsValidPosition() const;

    // The blinking of the frog in play; stopped, the dot shows steadily.
    void PlayAnimation();
    void StopAnimation();
    bool HasCrossed() const { return crossed; }

    FrogMoveStatus frogMoveStatus { FrogMoveStatus::Idle };
    // The blink: the dot shown for one time, hidden for the other (set-up data).
    float blinkShownSeconds { 0.3f };
    float blinkHiddenSeconds { 0.15f };

    PIXELORA_CLONEABLE(FrogPlayer)

protected:
    void UpdateWhileRunning() override { CheckInput(); }

private:
    FrogManager* Manager() const;
    Object* FrogDot() const;
    // A sideways or downward hop: undone, silently, when it leaves the field.
    void HopWithinField(Vector2 step);
    void Cross(FrogManager& manager);
    Routine BlinkProcess();

    bool crossed { false };
};

} // namespace pixelora
