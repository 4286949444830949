#pragma once

#include "core/Object.h"
#include "core/Routine.h"

namespace pixelora {

// The enemy paddle of ping pong: a row of dots that sweeps left and right between two columns of
// its origin, one column every 0.4 s, whatever the ball does. It reports each step to the ping
// pong manager above its layout.
class PaddleEnemy : public Object {
public:
    static constexpr float delay { 0.4f };

    PaddleEnemy();
    PaddleEnemy(const PaddleEnemy&) = default;

    // The layout was created or shown again: the sweep (re)starts towards the right from where
    // the paddle stands.
    void Activate();
    // The layout was hidden: the paddle stands still.
    void Deactivate();
    Routine MoveProcess();
    // The step of the next move: it turns at its limits (also from beyond them) and stands still
    // when they are the same.
    void ChooseStep();

    // The leftmost and rightmost column of the paddle's origin.
    int minPosX { 0 };
    int maxPosX { 0 };
    // The current step in columns: 1 right, -1 left, 0 still.
    int offset { 1 };

private:
    RoutineHandle moveRoutine;

    PIXELORA_CLONEABLE(PaddleEnemy)
};

} // namespace pixelora
