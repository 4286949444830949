/*
 * Reads the three racing setups once and registers a factory for each manager under its class
 * name. The car setup goes to all three games, the two road setups to one game each.
 */
#include "games/racing/RacingGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"
#include "games/racing/RacingManager.h"
#include "games/racing/RacingSetup.h"
#include "games/racing/RacingThreeManager.h"
#include "games/racing/RacingThreeSetup.h"
#include "games/racing/RacingTwoManager.h"
#include "games/racing/RacingTwoSetup.h"

#include <memory>

namespace pixelora {

void RegisterRacingGames(GameManager& registry, const SetupData& data)
{
    const std::shared_ptr<const RacingSetup> cars = RacingSetup::Read(data);
    const std::shared_ptr<const RacingTwoSetup> roadTwo = RacingTwoSetup::Read(data);
    const std::shared_ptr<const RacingThreeSetup> roadThree = RacingThreeSetup::Read(data);
    // The factories capture shared pointers by value, so the setups outlive this function and each
    // new manager shares them instead of reading the data again.
    registry.RegisterManagerTemplate("RacingManager", [cars] { return std::make_unique<RacingManager>(cars); });
    registry.RegisterManagerTemplate(
        "RacingTwoManager", [cars, roadTwo] { return std::make_unique<RacingTwoManager>(cars, roadTwo); });
    registry.RegisterManagerTemplate(
        "RacingThreeManager", [cars, roadThree] { return std::make_unique<RacingThreeManager>(cars, roadThree); });
}

} // namespace pixelora
