#pragma once

#include "games/ball/RacketPlayer.h"

namespace pixelora {

// Ping pong's paddle: the racket of brick breaker under ping pong's name (its status is the
// racket's racketPlayerStatus, a PaddlePlayerStatus).
class PaddlePlayer : public RacketPlayer {
public:
    PaddlePlayer()
        : RacketPlayer("PaddlePlayer")
    {
    }
    PaddlePlayer(const PaddlePlayer&) = default;

    PIXELORA_CLONEABLE(PaddlePlayer)
};

} // namespace pixelora
