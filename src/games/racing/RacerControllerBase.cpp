/*
 * Holds what the player's cars share: the column test against the steering bounds, the way to the
 * manager above the car, and input that moves once per press.
 */
#include "games/racing/RacerControllerBase.h"

#include "core/FunctionLibrary.h"
#include "core/Keyboard.h"
#include "core/World.h"
#include "games/racing/RacingManagerBase.h"

namespace pixelora {

RacerControllerBase::RacerControllerBase(std::string name)
    : RunningUpdate<Object>(std::move(name))
{
    EnableUpdate();
}

bool RacerControllerBase::CheckValidPos() const
{
    // Both bounds count as valid: with 3 and 6, column 6 passes and column 9 fails.
    const int column = Column();
    return column >= leftPosRacer && column <= rightPosRacer;
}

int RacerControllerBase::Column() const { return static_cast<int>(FunctionLibrary::Round(LocalPosition()).x); }

// Null when the parent is not a racing manager, so callers test the result.
RacingManagerBase* RacerControllerBase::Manager() const { return dynamic_cast<RacingManagerBase*>(Parent()); }

void RacerControllerBase::CheckPressedInput()
{
    const Keyboard& keys = World::Current().Input();
    if (racerStatus == RacerStatus::MoveRight || keys.GameKeyDown(Key::Right)) {
        // The command is cleared after one move; left set, a held button would move the car again
        // in the next frame.
        MoveRight();
        racerStatus = RacerStatus::Idle;
    }
    // A lane change may have crashed: the car is gone.
    if (!IsAlive())
        return;
    if (racerStatus == RacerStatus::MoveLeft || keys.GameKeyDown(Key::Left)) {
        MoveLeft();
        racerStatus = RacerStatus::Idle;
    }
}

} // namespace pixelora
