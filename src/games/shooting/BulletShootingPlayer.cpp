/*
 * Flies a shot as a routine that ends at the first step to meet the edge, a dot or the enemy
 * bullet, tested in that order. It needs a ShootingPlayersManager as parent and does not move
 * under another one.
 */
#include "games/shooting/BulletShootingPlayer.h"

#include "core/World.h"
#include "games/shooting/ShootingPlayersManager.h"
#include "save/SaveManager.h"

namespace pixelora {

void BulletShootingPlayer::Move(Vector2 direction) { StartRoutine(MoveProcess(direction)); }

bool BulletShootingPlayer::CheckIsValidPosition() const { return ShootingManagerBase::CheckInsideGrid(LocalPosition()); }

Routine BulletShootingPlayer::MoveProcess(Vector2 direction)
{
    auto* manager = dynamic_cast<ShootingPlayersManager*>(Parent());
    if (manager == nullptr)
        co_return;
    while (Step(*manager, direction))
        co_await WaitSeconds(SaveManager::bulletPlayerRateMoveTimer / 10.0f);
}

bool BulletShootingPlayer::Step(ShootingPlayersManager& manager, Vector2 direction)
{
    Translate(direction);
    if (!CheckIsValidPosition()) {
        manager.DestroyBullet(*this);
        return false;
    }
    if (Object* dot = manager.Lookup(LocalPosition())) {
        // Off the list first, so that GridAvaibleToMoveDown no longer counts this shot.
        manager.RemoveBullet(*this);
        manager.UpdateScore();
        World::Current().Destroy(dot);
        World::Current().Destroy(this);
        return false;
    }
    // Reached only when the new cell is on the board and holds no dot.
    return !manager.CheckCollision2Bullet(*this);
}

} // namespace pixelora
