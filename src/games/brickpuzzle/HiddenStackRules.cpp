/*
 * Shows and hides the landed stack through the manager's ChangeGridState, on when a row check
 * begins and off again after it. A top-out shows it and raises dontChangeGridState.
 */
#include "games/brickpuzzle/HiddenStackRules.h"

#include "games/brickpuzzle/TetrisManager.h"

namespace pixelora {

void HiddenStackRules::OnRowCheckBegins(TetrisManager& manager) { manager.ChangeGridState(true); }

Routine HiddenStackRules::AfterRowCheckProcess(TetrisManager* manager)
{
    co_await WaitSeconds(0.5f);
    manager->ChangeGridState(false);
}

void HiddenStackRules::OnTopOut(TetrisManager& manager)
{
    manager.ChangeGridState(true);
    manager.dontChangeGridState = true;
}

void HiddenStackRules::OnContinued(TetrisManager& manager)
{
    // The flag is lowered before the stack is hidden, the reverse of the order in OnTopOut.
    manager.dontChangeGridState = false;
    manager.ChangeGridState(false);
}

void HiddenStackRules::AddDumpState(
    const TetrisManager& manager, std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("dontChangeGridState", manager.dontChangeGridState ? "true" : "false");
}

} // namespace pixelora
