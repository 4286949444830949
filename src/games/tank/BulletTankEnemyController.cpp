/*
 * Decides what an enemy bullet hits, with one set of tests for the boss fight and another for
 * waves, and sets its pace.
 */
#include "games/tank/BulletTankEnemyController.h"

#include "games/tank/TankManager.h"
#include "save/SaveManager.h"

namespace pixelora {

bool BulletTankEnemyController::HitsSomething(Vector2 cell)
{
    TankManager& board = Manager();
    if (board.isFightWithBoss)
        return board.BulletEnemyCollisionWithPlayerHorizontal(cell) || board.BulletCollisionWithOtherBullet(*this);
    // A test runs only if those before it found nothing, so order matters.
    return board.BulletEnemyCollisionWithPlayer(cell) || board.BulletEnemyCollisionWithEnemy(cell)
        || board.BulletCollisionWithOtherBullet(*this);
}

float BulletTankEnemyController::StepTime() const { return SaveManager::bulletEnemyRateMoveTimer; }

} // namespace pixelora
