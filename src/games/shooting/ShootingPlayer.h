#pragma once

#include "games/shooting/ShootingGun.h"

namespace pixelora {

using ShootingPlayerMoveStatus = GunMoveStatus;
using ShootingPlayerFireStatus = GunFireStatus;

// The gun of shooting players: its shots knock dots out.
class ShootingPlayer : public ShootingGun {
public:
    ShootingPlayer()
        : ShootingGun("ShootingPlayer")
    {
    }
    ShootingPlayer(const ShootingPlayer&) = default;

protected:
    bool Shoot() override;

    PIXELORA_CLONEABLE(ShootingPlayer)
};

} // namespace pixelora
