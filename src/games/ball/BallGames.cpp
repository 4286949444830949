/*
 * Reads and checks each ball game's set-up once, at registration, so bad data fails here, and
 * registers a template whose lambda shares that one read-only set-up with every manager it makes.
 */
#include "games/ball/BallGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"
#include "games/ball/BrickBreakerManager.h"
#include "games/ball/PingPongManager.h"

#include <memory>

namespace pixelora {

void RegisterBallGames(GameManager& registry, const SetupData& data)
{
    const auto brickBreaker = BrickBreakerManager::ReadSetup(data);
    registry.RegisterManagerTemplate(
        "BrickBreakerManager", [brickBreaker] { return std::make_unique<BrickBreakerManager>(brickBreaker); });
    const auto pingPong = PingPongManager::ReadSetup(data);
    registry.RegisterManagerTemplate("PingPongManager", [pingPong] { return std::make_unique<PingPongManager>(pingPong); });
}

} // namespace pixelora
