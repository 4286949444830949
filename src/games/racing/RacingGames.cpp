#include "games/racing/RacingGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"

namespace pixelora {

void RegisterRacingGames(GameManager&, const SetupData&) { }

} // namespace pixelora
