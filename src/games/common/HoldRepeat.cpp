/*
 * Decides call by call whether a held command acts.
 */
#include "games/common/HoldRepeat.h"

#include "core/World.h"

namespace pixelora {

bool HoldRepeat::IsStepDue(float holdDelay, float repeatInterval)
{
    const float frameTime = World::Current().Clock().DeltaTime();
    if (moveImmediate) {
        moveImmediate = false;
        repeatTimer = 0.0f;
        return true;
    }
    // With frames of 0.25, a delay of 0.5 and an interval of 0.25, calls 1, 5 and 7 return true:
    // the first repeat waits for the delay and one interval.
    if (buttonDownTimer < holdDelay) {
        buttonDownTimer += frameTime;
        return false;
    }
    if (repeatTimer < repeatInterval) {
        repeatTimer += frameTime;
        return false;
    }
    repeatTimer = 0.0f;
    return true;
}

void HoldRepeat::Release()
{
    moveImmediate = true;
    buttonDownTimer = 0.0f;
    repeatTimer = 0.0f;
}

} // namespace pixelora
