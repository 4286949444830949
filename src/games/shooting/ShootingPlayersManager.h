#pragma once

#include "core/Routine.h"
#include "core/Singleton.h"
#include "games/shooting/ShootingManagerBase.h"
#include "save/SaveManager.h"

namespace pixelora {

// Shooting players (game 6): every shot knocks out the first dot it meets and scores; an enemy
// bullet drops from the top every few seconds and destroys the gun when it reaches one of its
// dots, unless it is shot down. Every 300 dots raise the speed.
class ShootingPlayersManager : public ShootingManagerBase, public Singleton<ShootingPlayersManager> {
public:
    static constexpr int goal { 300 };
    static constexpr float bulletEnemyStepTime { 0.085f };
    static constexpr float shortestBulletEnemyPause { 3.0f };
    static constexpr float longestBulletEnemyPause { 4.0f };
    // Where a shot-down enemy bullet waits, below the screen, to fall off at its next step.
    static constexpr Vector2 shotDownCell { 5.0f, -1.0f };

    // Rows of 6 to 8 dots.
    static constexpr ShootingRules shootingRules { .managerClass = "ShootingPlayersManager",
        .setupSection = "shootingPlayers", .fewestDotsInRow = 6, .mostDotsInRowExcluded = 9, .goal = goal,
        .goalCountName = "currentMinos", .descentStepTime = &SaveManager::timeFallDownShootingPlayers,
        .highScore = &SaveManager::highScoreShootingPlayers };

    explicit ShootingPlayersManager(std::shared_ptr<const ShootingSetup> setup);

    // Every shot is fired.
    bool Shoot(Vector2 cell) override;
    void SpawnBulletEnemy();
    // The enemy bullet is in this shot's cell: both go (the enemy bullet below the screen).
    bool CheckCollision2Bullet(Object& bullet);
    // A shot knocked out a dot.
    void UpdateScore();
    void ResetGameData() override;

    Object* BulletEnemy() const { return bulletEnemy.Get(); }

    int& currentMinos { goalCount };
    // Dots created since the last reset: the start rows and every new row.
    int levelMultiMino { 0 };

protected:
    void BeginLife() override { SpawnBulletEnemy(); }
    void CountNewDots(int count) override { levelMultiMino += count; }
    void AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const override;

private:
    Routine MoveBulletEnemy();
    void DropBulletEnemyFromTop();
    bool BulletEnemyHitsGun() const;

    ObjectHandle<Object> bulletEnemy;
};

} // namespace pixelora
