#pragma once

#include "games/ball/BallController.h"

namespace pixelora {

// Ping pong's ball: brick breaker's ball under ping pong's name. What differs at the top edge
// and on a hit is the manager's.
class PongController : public BallController {
public:
    PongController()
        : BallController("Pong")
    {
    }
    PongController(const PongController&) = default;

    PIXELORA_CLONEABLE(PongController)
};

} // namespace pixelora
