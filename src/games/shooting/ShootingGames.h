#pragma once

namespace pixelora {

class GameManager;
class SetupData;

// Reads this family's set-up data (throwing DataError when a file is bad) and registers its
// manager templates with the registry.
void RegisterShootingGames(GameManager& registry, const SetupData& data);

} // namespace pixelora
