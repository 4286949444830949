#include "games/matchthree/MatchThreeGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"

namespace pixelora {

void RegisterMatchThreeGames(GameManager&, const SetupData&) { }

} // namespace pixelora
