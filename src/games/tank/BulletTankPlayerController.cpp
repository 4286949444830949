/*
 * Picks the hit tests of a player bullet by whether the boss fight is on, and sets its pace.
 */
#include "games/tank/BulletTankPlayerController.h"

#include "games/tank/TankManager.h"
#include "save/SaveManager.h"

namespace pixelora {

bool BulletTankPlayerController::HitsSomething(Vector2 cell)
{
    TankManager& board = Manager();
    if (board.isFightWithBoss)
        return board.BulletPlayerCollisionWithEnemyBoss(cell) || board.BulletCollisionWithOtherBullet(*this);
    // Other bullets are tested only when no enemy was hit in this cell.
    return board.BulletPlayerCollisionWithEnemy(cell) || board.BulletCollisionWithOtherBullet(*this);
}

float BulletTankPlayerController::StepTime() const { return SaveManager::bulletPlayerRateMoveTimer; }

} // namespace pixelora
