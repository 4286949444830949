/*
 * Reads the match-three data once, at registration, and gives each manager the factory makes the
 * same read-only setup, kept alive by the lambda's own shared pointer.
 */
#include "games/matchthree/MatchThreeGames.h"

#include "core/GameManager.h"
#include "data/SetupData.h"
#include "games/matchthree/MatchThreeManager.h"
#include "games/matchthree/MatchThreeSetup.h"

#include <memory>

namespace pixelora {

void RegisterMatchThreeGames(GameManager& registry, const SetupData& data)
{
    const std::shared_ptr<const MatchThreeSetup> setup = MatchThreeSetup::Read(data);
    registry.RegisterManagerTemplate(
        "MatchThreeManager", [setup] { return std::make_unique<MatchThreeManager>(setup); });
}

} // namespace pixelora
