/*
 * Passes a move to either side on to the manager as a lane change of laneJump columns, and does
 * nothing without a racing manager as parent.
 */
#include "games/racing/RacerThreeController.h"

#include "games/racing/RacingManagerBase.h"

namespace pixelora {

RacerThreeController::RacerThreeController()
    : RacerControllerBase("RacerPlayer")
{
}

void RacerThreeController::MoveRight()
{
    if (RacingManagerBase* manager = Manager())
        manager->ChangeLane(*this, RacingManagerBase::laneJump);
}

void RacerThreeController::MoveLeft()
{
    if (RacingManagerBase* manager = Manager())
        manager->ChangeLane(*this, -RacingManagerBase::laneJump);
}

} // namespace pixelora
