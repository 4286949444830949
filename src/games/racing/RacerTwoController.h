#pragma once

#include "games/racing/RacerControllerBase.h"

namespace pixelora {

// Racing II's car: one column per press, never onto a wall or an obstacle dot.
class RacerTwoController : public RacerControllerBase {
public:
    RacerTwoController();
    RacerTwoController(const RacerTwoController&) = default;

    void CheckUserInput() override { CheckPressedInput(); }
    void MoveRight() override { Steer(1); }
    void MoveLeft() override { Steer(-1); }
    // Within columns 1 to 8 and no dot of the car on a cell held by another object.
    bool CheckValidPos() const override;

private:
    void Steer(int columns);

    PIXELORA_CLONEABLE(RacerTwoController)
};

} // namespace pixelora
