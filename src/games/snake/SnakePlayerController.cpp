#include "games/snake/SnakePlayerController.h"

#include "games/snake/SnakeManager.h"

namespace pixelora {

SnakeManagerBase* SnakePlayerController::Manager() const { return SnakeManager::InstanceIfAlive(); }

} // namespace pixelora
