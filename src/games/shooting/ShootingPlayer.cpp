/*
 * Passes the gun's shot to its manager, and reports no shot under another manager type.
 */
#include "games/shooting/ShootingPlayer.h"

#include "games/shooting/ShootingPlayersManager.h"

namespace pixelora {

bool ShootingPlayer::Shoot()
{
    auto* manager = dynamic_cast<ShootingPlayersManager*>(Manager());
    return manager != nullptr && manager->FireBullet(ShotStart());
}

} // namespace pixelora
