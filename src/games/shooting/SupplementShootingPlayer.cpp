/*
 * Passes the gun's shot to the supplement shooting manager, and reports no shot under another
 * type.
 */
#include "games/shooting/SupplementShootingPlayer.h"

#include "games/shooting/SupplementShootingManager.h"

namespace pixelora {

bool SupplementShootingPlayer::Shoot()
{
    auto* manager = dynamic_cast<SupplementShootingManager*>(Manager());
    return manager != nullptr && manager->FireShot(ShotStart());
}

} // namespace pixelora
