/*
 * Starts the game again through a delayed call run as the manager's own routine. The lambda holds
 * a plain pointer, so the manager must stay alive until StartGame is called or the routine is
 * cancelled.
 */
#include "games/common/GameRestart.h"

#include "core/FunctionLibrary.h"
#include "core/GameManagerBase.h"
#include "screen/GUIManager.h"

namespace pixelora {

void GameRestart::AfterWinPicture(GameManagerBase& manager)
{
    GUIManager& gui = GUIManager::Instance();
    gui.ShowGridWin();
    GameManagerBase* game = &manager;
    manager.StartRoutine(FunctionLibrary::CallWithDelay([game] { game->StartGame(); }, gui.timeShowingGridWin));
}

void GameRestart::WhenScreenFillEnds(GameManagerBase& manager)
{
    GameManagerBase* game = &manager;
    manager.StartRoutine(FunctionLibrary::CallAfterShowGridEnd([game] { game->StartGame(); }));
}

} // namespace pixelora
