#include "games/ball/BallGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"

namespace pixelora {

void RegisterBallGames(GameManager&, const SetupData&) { }

} // namespace pixelora
