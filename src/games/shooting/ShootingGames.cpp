#include "games/shooting/ShootingGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"

namespace pixelora {

void RegisterShootingGames(GameManager&, const SetupData&) { }

} // namespace pixelora
