#pragma once

#include "games/tank/TankBullet.h"

namespace pixelora {

// A bullet of the player tank or the horizontal tank: it destroys enemies in a wave and wears
// the boss down in the boss fight.
class BulletTankPlayerController : public TankBullet {
public:
    BulletTankPlayerController()
        : TankBullet("BulletTankPlayer")
    {
    }
    BulletTankPlayerController(const BulletTankPlayerController&) = default;

protected:
    bool HitsSomething(Vector2 cell) override;
    float StepTime() const override;

    PIXELORA_CLONEABLE(BulletTankPlayerController)
};

} // namespace pixelora
