#pragma once

#include "games/tank/TankBullet.h"

namespace pixelora {

// A bullet of an enemy tank or the boss: it destroys the player tank (or the horizontal tank)
// and stops harmlessly at another enemy.
class BulletTankEnemyController : public TankBullet {
public:
    BulletTankEnemyController()
        : TankBullet("BulletTankEnemy")
    {
    }
    BulletTankEnemyController(const BulletTankEnemyController&) = default;

protected:
    bool HitsSomething(Vector2 cell) override;
    float StepTime() const override;

    PIXELORA_CLONEABLE(BulletTankEnemyController)
};

} // namespace pixelora
