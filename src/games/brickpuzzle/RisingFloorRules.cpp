/*
 * Counts finished row checks in the manager's tetrisMinoDown, sounds a warning at one count and
 * lifts the grid at another, then counts from zero again.
 */
#include "games/brickpuzzle/RisingFloorRules.h"

#include "audio/AudioManager.h"
#include "core/Random.h"
#include "games/brickpuzzle/TetrisManager.h"

namespace pixelora {

Routine RisingFloorRules::AfterRowCheckProcess(TetrisManager* manager)
{
    ++manager->tetrisMinoDown;
    if (manager->tetrisMinoDown == m_floor.warningCount)
        AudioManager::Instance().PlayWarning();
    if (manager->tetrisMinoDown != m_floor.riseCount)
        co_return;
    AudioManager::Instance().PlayGridUp();
    // Reset before the wait, so the new count does not depend on the rise being finished.
    manager->tetrisMinoDown = 0;
    co_await WaitSeconds(0.075f);
    // The added 1 lets mostNewDots itself be drawn.
    manager->MoveGridUp(Random::Range(m_floor.fewestNewDots, m_floor.mostNewDots + 1));
}

void RisingFloorRules::OnTopOut(TetrisManager&) { AudioManager::Instance().StopWarning(); }

void RisingFloorRules::AddDumpState(
    const TetrisManager& manager, std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("tetrisMinoDown", std::to_string(manager.tetrisMinoDown));
}

} // namespace pixelora
