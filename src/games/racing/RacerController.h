#pragma once

#include "games/racing/RacerControllerBase.h"

namespace pixelora {

// Racing's car: it jumps into the other lane for as long as a direction is held (tried every
// frame; the lane on that side refuses it).
class RacerController : public RacerControllerBase {
public:
    RacerController();
    RacerController(const RacerController&) = default;

    void CheckUserInput() override;
    void MoveRight() override;
    void MoveLeft() override;

    PIXELORA_CLONEABLE(RacerController)
};

} // namespace pixelora
