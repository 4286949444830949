/*
 * Runs the shared sequence after a lost life as one routine, calling the game's optional steps
 * where they are set and leaving out the empty ones; playerHealth must point to a live counter.
 */
#include "games/common/LostLife.h"

#include "core/GameManagerBase.h"
#include "games/common/GameRestart.h"
#include "screen/GUIManager.h"

namespace pixelora {

Routine LostLife::Process(GameManagerBase* manager, LostLifeSteps steps)
{
    co_await WaitSeconds(steps.wait);
    if (steps.afterWait)
        steps.afterWait();
    GUIManager& gui = GUIManager::Instance();
    *steps.playerHealth -= 1;
    gui.UpdatePlayerHealth(*steps.playerHealth);
    if (steps.afterLifeTaken)
        steps.afterLifeTaken();
    // From 2 lives the loss leaves 1 and play restarts; from 1 it leaves 0 and the game finishes.
    if (*steps.playerHealth > 0) {
        gui.ShowGridEndAndContinue();
        if (steps.resetAllObj)
            steps.resetAllObj();
        GameRestart::WhenScreenFillEnds(*manager);
    } else {
        gui.ShowGridEndAndGameOver();
        manager->FinishGame(0.0f);
    }
}

} // namespace pixelora
