/*
 * Runs the boss with two endless routines, one sliding it sideways and one firing, both started on
 * its first running frame. Each accepted slide is entered in the manager's grid, where the
 * player's bullets look for the boss's dots. Attach has to come before that frame, because both
 * routines use the stored pointers.
 */
#include "games/tank/TankEnemyBossController.h"

#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "games/tank/TankBullet.h"
#include "games/tank/TankManager.h"
#include "save/SaveManager.h"

namespace pixelora {

void TankEnemyBossController::Attach(TankManager& owner, const Object& bullet)
{
    manager = &owner;
    bulletTemplate = &bullet;
}

Vector2 TankEnemyBossController::Centre() const { return FunctionLibrary::Round(LocalPosition()); }

void TankEnemyBossController::UpdateWhileRunning()
{
    if (!begun)
        Begin();
}

void TankEnemyBossController::Begin()
{
    begun = true;
    ControlMovement();
    ControlFire();
}

void TankEnemyBossController::ControlMovement() { StartRoutine(Move()); }

void TankEnemyBossController::ControlFire() { StartRoutine(Fire()); }

Routine TankEnemyBossController::Move()
{
    for (;;) {
        const bool right = Random::Range(0, 2) == 0;
        const int steps = Random::Range(2, 5);
        for (int step = 0; step < steps; ++step) {
            if (right)
                MoveRight();
            else
                MoveLeft();
            // A step refused at the edge still costs its wait, so the boss can stand there until
            // the run ends.
            co_await WaitSeconds(SaveManager::tankEnemyRateMoveTimer);
        }
    }
}

void TankEnemyBossController::MoveRight() { Step(1.0f); }

void TankEnemyBossController::MoveLeft() { Step(-1.0f); }

// The boss's row is its own: it tests neither spacing nor overlap.
void TankEnemyBossController::Step(float columns)
{
    Translate({ columns, 0.0f });
    const float column = Centre().x;
    // From column 8 a step right gives 9, past lastColumn, and is taken back before the grid sees
    // it.
    if (column < firstColumn || column > lastColumn) {
        Translate({ -columns, 0.0f });
        return;
    }
    manager->UpdateGrid(*this);
}

Routine TankEnemyBossController::Fire()
{
    for (;;) {
        co_await WaitSeconds(firePeriod);
        TankBullet::Fire(*bulletTemplate, *manager, Centre() + muzzle, { 0.0f, -1.0f });
    }
}

} // namespace pixelora
