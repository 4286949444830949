/*
 * Waits 0.075 seconds after the row check, then shifts the stack through MoveGridRight.
 */
#include "games/brickpuzzle/ShiftingStackRules.h"

#include "games/brickpuzzle/TetrisManager.h"

namespace pixelora {

Routine ShiftingStackRules::AfterRowCheckProcess(TetrisManager* manager)
{
    co_await WaitSeconds(0.075f);
    manager->MoveGridRight();
}

} // namespace pixelora
