#pragma once

#include "games/shooting/ShootingGun.h"

namespace pixelora {

using SupplementShootingPlayerMoveStatus = GunMoveStatus;
using SupplementShootingPlayerFireStatus = GunFireStatus;

// The gun of supplement shooting: its shots stick to the mass.
class SupplementShootingPlayer : public ShootingGun {
public:
    SupplementShootingPlayer()
        : ShootingGun("SupplementShootingPlayer")
    {
    }
    SupplementShootingPlayer(const SupplementShootingPlayer&) = default;

protected:
    bool Shoot() override;

    PIXELORA_CLONEABLE(SupplementShootingPlayer)
};

} // namespace pixelora
