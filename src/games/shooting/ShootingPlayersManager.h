#pragma once

#include "core/Routine.h"
#include "core/Singleton.h"
#include "games/shooting/ShootingManagerBase.h"

namespace pixelora {

class SetupData;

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

    explicit ShootingPlayersManager(std::shared_ptr<const ShootingSetup> setup);

    static const ShootingRules& Rules();
    static std::shared_ptr<const ShootingSetup> ReadSetup(const SetupData& data);

    // A shot of the gun from a cell; true when it was fired.
    bool FireBullet(Vector2 cell);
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
