#pragma once

#include "games/racing/RacerControllerBase.h"

namespace pixelora {

// Racing III's car: one lane (three columns) per press.
class RacerThreeController : public RacerControllerBase {
public:
    RacerThreeController();
    RacerThreeController(const RacerThreeController&) = default;

    void CheckUserInput() override { CheckPressedInput(); }
    void MoveRight() override;
    void MoveLeft() override;

    PIXELORA_CLONEABLE(RacerThreeController)
};

} // namespace pixelora
