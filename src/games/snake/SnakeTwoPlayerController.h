#pragma once

#include "games/snake/SnakePlayerControllerBase.h"

namespace pixelora {

// The head of the Snake II snake; it reports its steps to SnakeTwoManager.
class SnakeTwoPlayerController : public SnakePlayerControllerBase {
public:
    SnakeTwoPlayerController() = default;
    SnakeTwoPlayerController(const SnakeTwoPlayerController&) = default;

protected:
    SnakeManagerBase* Manager() const override;

    PIXELORA_CLONEABLE(SnakeTwoPlayerController)
};

} // namespace pixelora
