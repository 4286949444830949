/*
 * Reads the frog set-up once and registers a factory under the name "FrogManager", so the managers
 * it makes share one read-only set-up.
 */
#include "games/frog/FrogGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"
#include "games/frog/FrogManager.h"
#include "games/frog/FrogSetup.h"

#include <memory>

namespace pixelora {

void RegisterFrogGames(GameManager& registry, const SetupData& data)
{
    const std::shared_ptr<const FrogSetup> setup = FrogSetup::Read(data);
    registry.RegisterManagerTemplate("FrogManager", [setup] { return std::make_unique<FrogManager>(setup); });
}

} // namespace pixelora
