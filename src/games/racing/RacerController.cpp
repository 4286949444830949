/*
 * Steers for as long as a direction is held: each frame turns the button command or the arrow key
 * into a lane change, which the manager refuses, carries out or ends in a crash.
 */
#include "games/racing/RacerController.h"

#include "core/Keyboard.h"
#include "core/World.h"
#include "games/racing/RacingManagerBase.h"

namespace pixelora {

RacerController::RacerController()
    : RacerControllerBase("RacerPlayer")
{
}

void RacerController::CheckUserInput()
{
    const Keyboard& keys = World::Current().Input();
    if (keys.GameKeyUp(Key::Right) || keys.GameKeyUp(Key::Left))
        racerStatus = RacerStatus::Idle;
    if (racerStatus == RacerStatus::MoveRight || keys.GameKey(Key::Right))
        MoveRight();
    // The move to the right may have ended in a crash that destroyed this car, so the left side
    // must not be tried.
    if (!IsAlive())
        return;
    if (racerStatus == RacerStatus::MoveLeft || keys.GameKey(Key::Left))
        MoveLeft();
}

void RacerController::MoveRight()
{
    if (RacingManagerBase* manager = Manager())
        manager->ChangeLane(*this, RacingManagerBase::laneJump);
}

void RacerController::MoveLeft()
{
    if (RacingManagerBase* manager = Manager())
        manager->ChangeLane(*this, -RacingManagerBase::laneJump);
}

} // namespace pixelora
