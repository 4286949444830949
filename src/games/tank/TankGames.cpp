/*
 * Reads the tank setup once and registers a factory for the manager; the captured shared pointer
 * lets each manager made share that setup.
 */
#include "games/tank/TankGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"
#include "games/tank/TankManager.h"
#include "games/tank/TankSetup.h"

#include <memory>

namespace pixelora {

void RegisterTankGames(GameManager& registry, const SetupData& data)
{
    const auto setup = TankSetup::Read(data);
    registry.RegisterManagerTemplate("TankManager", [setup] { return std::make_unique<TankManager>(setup); });
}

} // namespace pixelora
