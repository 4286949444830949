#pragma once

#include "games/racing/RacerController.h"

namespace pixelora {

// Racing III's car: racing's lane jump, one lane per press instead of for as long as held.
class RacerThreeController : public RacerController {
public:
    RacerThreeController() = default;
    RacerThreeController(const RacerThreeController&) = default;

    void CheckUserInput() override { CheckPressedInput(); }

    PIXELORA_CLONEABLE(RacerThreeController)
};

} // namespace pixelora
