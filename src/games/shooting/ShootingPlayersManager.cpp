/*
 * Runs the enemy bullet and the scoring of a game in which shots knock dots out. One bullet object
 * is made per life and one routine moves it: it waits above the screen, falls a row per step, and
 * is sent back to the top when it leaves the bottom. After each step the routine tests the bullet
 * against the gun, then against the shots in flight. The handle bulletEnemy is the state these
 * steps share.
 */
#include "games/shooting/ShootingPlayersManager.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/shooting/BulletShootingPlayer.h"
#include "games/shooting/ShootingGun.h"
#include "save/SaveManager.h"
#include "games/common/StateText.h"

namespace pixelora {

namespace {

// Just above the top row, where the enemy bullet waits to drop.
constexpr float aboveTheScreen { static_cast<float>(ShootingManagerBase::gridHeight) };
// The gun's rows the enemy bullet is tested against.
constexpr float lowestGunRow { 0.0f };
constexpr float highestGunRow { 1.0f };

} // namespace

ShootingPlayersManager::ShootingPlayersManager(std::shared_ptr<const ShootingSetup> setup)
    : ShootingManagerBase(shootingRules, std::move(setup))
{
}

bool ShootingPlayersManager::Shoot(Vector2 cell)
{
    LaunchShot<BulletShootingPlayer>(cell);
    AudioManager::Instance().PlayExpolosionEnemy();
    return true;
}

void ShootingPlayersManager::UpdateScore()
{
    CountTowardsGoal();
    const int level = SaveManager::level;
    const int speed = SaveManager::speed;
    // The level bonus lasts while fewer dots have scored than have been created in this life.
    if (levelMultiScore < levelMultiMino) {
        // At level 3 and speed 2 this adds scoreOneLine + 8, against scoreOneLine + 4 without the
        // bonus. The bonus is 2 * level - 2, so at level 1 both branches add the same.
        AddScore(scoreOneLine + 4 * speed + 2 * level - 6);
        levelMultiScore += 1;
    } else {
        AddScore(scoreOneLine + 4 * speed - 4);
    }
}

void ShootingPlayersManager::SpawnBulletEnemy()
{
    Object* bullet = World::Current().Instantiate(*Setup().enemyBulletTemplate, {}, this);
    // The handle must be set before the next two calls, since DropBulletEnemyFromTop uses it
    // without a check.
    bulletEnemy = bullet->Handle();
    DropBulletEnemyFromTop();
    StartRoutine(MoveBulletEnemy());
}

void ShootingPlayersManager::DropBulletEnemyFromTop()
{
    bulletEnemy->SetLocalPosition({ static_cast<float>(Random::Range(0, gridWidth)), aboveTheScreen });
}

Routine ShootingPlayersManager::MoveBulletEnemy()
{
    co_await WaitSeconds(Random::Range(shortestBulletEnemyPause, longestBulletEnemyPause));
    AudioManager::Instance().PlayBulletEnemy();
    while (isPlaying) {
        co_await WaitSeconds(bulletEnemyStepTime);
        // The handle is read again after each wait, because the bullet may have gone while the
        // routine slept.
        Object* bullet = bulletEnemy.Get();
        if (bullet == nullptr)
            co_return;
        bullet->Translate({ 0.0f, -1.0f });
        // A bullet that was shot down comes through here too: it waits at row -1, steps to -2 and
        // starts again from the top after a new pause.
        if (FunctionLibrary::Round(bullet->LocalPosition().y) < 0.0f) {
            DropBulletEnemyFromTop();
            co_await WaitSeconds(Random::Range(shortestBulletEnemyPause, longestBulletEnemyPause));
            AudioManager::Instance().PlayBulletEnemy();
        }
        // The gun is tested before the shots, so a shot in the same cell does not save it.
        if (BulletEnemyHitsGun()) {
            // This routine is stopped with the others; it takes no further step.
            PlayerIsDestroy();
            co_return;
        }
        for (const ObjectHandle<Object>& shot : Bullets()) {
            if (shot && CheckCollision2Bullet(*shot.Get()))
                break; // the list has changed
        }
    }
}

bool ShootingPlayersManager::BulletEnemyHitsGun() const
{
    const Object* bullet = bulletEnemy.Get();
    const Object* gun = Player();
    if (bullet == nullptr || gun == nullptr)
        return false;
    const Vector2 cell = FunctionLibrary::Round(bullet->LocalPosition());
    if (cell.y < lowestGunRow || cell.y > highestGunRow)
        return false;
    for (const std::unique_ptr<Object>& dot : gun->Children()) {
        // The dots are children of the gun, so their own positions are offsets from it; only their
        // world positions can be compared with the bullet's cell.
        if (FunctionLibrary::Round(dot->WorldPosition()) == cell)
            return true;
    }
    return false;
}

bool ShootingPlayersManager::CheckCollision2Bullet(Object& bullet)
{
    Object* enemy = bulletEnemy.Get();
    if (enemy == nullptr || FunctionLibrary::Round(enemy->LocalPosition()) != FunctionLibrary::Round(bullet.LocalPosition()))
        return false;
    DestroyBullet(bullet);
    // The bullet is moved rather than destroyed, so its handle stays valid and MoveBulletEnemy
    // goes on with the same object.
    enemy->SetLocalPosition(shotDownCell);
    return true;
}

void ShootingPlayersManager::ResetGameData()
{
    ShootingManagerBase::ResetGameData();
    // With an empty handle MoveBulletEnemy ends after its current wait, and BulletEnemyHitsGun
    // reports no hit.
    bulletEnemy.Reset();
    levelMultiMino = 0;
}

void ShootingPlayersManager::AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("levelMultiMino", std::to_string(levelMultiMino));
    const Object* enemy = bulletEnemy.Get();
    lines.emplace_back("bulletEnemy", enemy != nullptr ? StateText::Cell(enemy->LocalPosition()) : "none");
}

} // namespace pixelora
