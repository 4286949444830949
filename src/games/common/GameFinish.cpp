/*
 * Ends a game by stopping its routines before its state is cleared and its objects are removed, so
 * none of them goes on working with what is gone.
 */
#include "games/common/GameFinish.h"

#include "core/GameManager.h"
#include "games/common/GameScore.h"
#include "screen/GUIManager.h"

namespace pixelora {

void GameFinish::Run(GameManagerBase& manager, const FinishSteps& steps)
{
    manager.StopAllRoutines();
    GUIManager& gui = GUIManager::Instance();
    if (steps.currentScore != nullptr)
        GameScore::Reset(*steps.currentScore);
    gui.UpdateStatusGame("", "");
    if (steps.playerHealth != nullptr) {
        *steps.playerHealth = steps.startHealth;
        gui.ChangeStatePlayerHealth(false);
    }
    if (steps.resetAllObj)
        steps.resetAllObj();
    // Comes last, because the manager is destroyed by it.
    GameManager::Instance().FinishGame();
}

} // namespace pixelora
