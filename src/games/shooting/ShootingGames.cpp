#include "games/shooting/ShootingGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"
#include "games/shooting/ShootingPlayersManager.h"
#include "games/shooting/SupplementShootingManager.h"

#include <memory>

namespace pixelora {

void RegisterShootingGames(GameManager& registry, const SetupData& data)
{
    const auto shootingPlayers = ShootingPlayersManager::ReadSetup(data);
    registry.RegisterManagerTemplate(
        "ShootingPlayersManager", [shootingPlayers] { return std::make_unique<ShootingPlayersManager>(shootingPlayers); });
    const auto supplementShooting = SupplementShootingManager::ReadSetup(data);
    registry.RegisterManagerTemplate("SupplementShootingManager",
        [supplementShooting] { return std::make_unique<SupplementShootingManager>(supplementShooting); });
}

} // namespace pixelora
