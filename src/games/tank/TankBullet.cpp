/*
 * Runs a bullet's flight as a routine: step, test the cell, record it on the board, wait, repeat
 * until it hits, leaves the grid or bullets are stopped.
 */
#include "games/tank/TankBullet.h"

#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "games/tank/TankManager.h"

namespace pixelora {

void TankBullet::Fire(const Object& bulletTemplate, TankManager& manager, Vector2 cell, Vector2 offset)
{
    auto* bullet = static_cast<TankBullet*>(World::Current().Instantiate(bulletTemplate, cell, &manager));
    // Must precede Move, which dereferences the manager at once.
    bullet->manager = &manager;
    bullet->Move(offset);
}

void TankBullet::Move(Vector2 offset)
{
    if (!Manager().moveBullet) {
        Remove();
        return;
    }
    StartRoutine(MoveProcess(offset));
}

void TankBullet::Remove() { World::Current().Destroy(this); }

Routine TankBullet::MoveProcess(Vector2 offset)
{
    TankManager& board = Manager();
    for (;;) {
        // Stepping comes before testing, so the cell the bullet was fired from is not tested.
        Translate(offset);
        const Vector2 cell = FunctionLibrary::Round(LocalPosition());
        if (!board.CheckBulletInsideGrid(cell) || HitsSomething(cell)) {
            // A hit may have cleared the board, this bullet with it; removing it again does nothing.
            Remove();
            co_return;
        }
        // Keeps a bullet that is already destroyed from being recorded on the board.
        if (!IsAlive())
            co_return;
        board.UpdateGridBullet(*this);
        co_await WaitSeconds(StepTime());
        // Bullets may have been stopped during the wait, so the flag is read again before the next
        // step.
        if (!board.moveBullet) {
            Remove();
            co_return;
        }
    }
}

} // namespace pixelora
