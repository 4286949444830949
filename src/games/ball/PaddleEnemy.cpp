/*
 * Sweeps the enemy paddle between its two column limits in an endless routine that waits, picks a
 * step, moves and has the manager above it refresh the grid.
 */
#include "games/ball/PaddleEnemy.h"

#include "games/ball/PingPongManager.h"

namespace pixelora {

PaddleEnemy::PaddleEnemy()
    : Object("PaddleEnemy")
{
}

void PaddleEnemy::Activate()
{
    // Ends a running sweep first, so a second call cannot leave two routines moving the paddle.
    Deactivate();
    offset = 1;
    moveRoutine = StartRoutine(MoveProcess());
}

void PaddleEnemy::Deactivate()
{
    if (moveRoutine.IsRunning())
        StopRoutine(moveRoutine);
    moveRoutine = {};
}

void PaddleEnemy::ChooseStep()
{
    const int column = static_cast<int>(LocalPosition().x);
    // Tested first: with equal limits the next test would send the paddle to the left.
    if (minPosX >= maxPosX)
        offset = 0;
    else if (column >= maxPosX)
        offset = -1;
    else if (column <= minPosX)
        offset = 1;
}

Routine PaddleEnemy::MoveProcess()
{
    for (;;) {
        co_await WaitSeconds(delay);
        ChooseStep();
        Translate({ static_cast<float>(offset), 0.0f });
        for (Object* above = Parent(); above != nullptr; above = above->Parent()) {
            if (auto* manager = dynamic_cast<PingPongManager*>(above)) {
                manager->UpdatePaddleEnemyInGrid();
                break;
            }
        }
    }
}

} // namespace pixelora
