/*
 * Registers a factory for each shooting manager, with the class name and set-up section taken from
 * that manager's own rules.
 */
#include "games/shooting/ShootingGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"
#include "games/shooting/ShootingPlayersManager.h"
#include "games/shooting/SupplementShootingManager.h"

#include <memory>

namespace pixelora {

namespace {

template<typename Manager>
void Register(GameManager& registry, const SetupData& data)
{
    // Read once at registration, so bad data shows before a game starts; the lambda's copy keeps
    // the set-up for later managers.
    const auto setup = ShootingSetup::Read(data, Manager::shootingRules.setupSection);
    registry.RegisterManagerTemplate(
        std::string(Manager::shootingRules.managerClass), [setup] { return std::make_unique<Manager>(setup); });
}

} // namespace

void RegisterShootingGames(GameManager& registry, const SetupData& data)
{
    Register<ShootingPlayersManager>(registry, data);
    Register<SupplementShootingManager>(registry, data);
}

} // namespace pixelora
