/*
 * Finds the manager through its singleton instead of through the parent object.
 */
#include "games/snake/SnakeTwoPlayerController.h"

#include "games/snake/SnakeTwoManager.h"

namespace pixelora {

SnakeManagerBase* SnakeTwoPlayerController::Manager() const { return SnakeTwoManager::InstanceIfAlive(); }

} // namespace pixelora
