/*
 * Moves the car by trial: it steps first, is tested where it then stands, and steps back if a
 * bound or a foreign dot is in the way.
 */
#include "games/racing/RacerTwoController.h"

#include "games/racing/RacingManagerBase.h"

namespace pixelora {

RacerTwoController::RacerTwoController()
    : RacerControllerBase("RacerPlayer")
{
    leftPosRacer = 1;
    rightPosRacer = 8;
}

bool RacerTwoController::CheckValidPos() const
{
    const RacingManagerBase* manager = Manager();
    return RacerControllerBase::CheckValidPos() && manager != nullptr && !manager->TouchesOtherDot(*this);
}

void RacerTwoController::Steer(int columns)
{
    RacingManagerBase* manager = Manager();
    if (manager == nullptr)
        return;
    Translate({ static_cast<float>(columns), 0.0f });
    if (!CheckValidPos()) {
        Translate({ static_cast<float>(-columns), 0.0f });
        return;
    }
    // Recorded only once the step is accepted, so a refused one leaves the grid as it was.
    manager->UpdateGrid(*this);
}

} // namespace pixelora
