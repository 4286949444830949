#include "games/tank/TankGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"

namespace pixelora {

void RegisterTankGames(GameManager&, const SetupData&) { }

} // namespace pixelora
