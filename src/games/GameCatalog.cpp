#include "games/GameCatalog.h"

#include "core/GameManager.h"
#include "data/SetupData.h"

namespace pixelora {

void RegisterAllGames(GameManager& registry, const SetupData& data)
{
    (void)registry;
    (void)data;
}

} // namespace pixelora
