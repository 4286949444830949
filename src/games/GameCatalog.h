#pragma once

namespace pixelora {

class GameManager;
class SetupData;

// Reads every game family's set-up data (throwing DataError when a file is bad) and registers the
// manager templates with the registry. Each family adds its line in GameCatalog.cpp.
void RegisterAllGames(GameManager& registry, const SetupData& data);

} // namespace pixelora
