#include "games/frog/FrogGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"

namespace pixelora {

void RegisterFrogGames(GameManager&, const SetupData&) { }

} // namespace pixelora
