#pragma once

#include "games/snake/SnakePlayerControllerBase.h"

namespace pixelora {

// The head of the Snake snake; it reports its steps to SnakeManager.
class SnakePlayerController : public SnakePlayerControllerBase {
public:
    SnakePlayerController() = default;
    SnakePlayerController(const SnakePlayerController&) = default;

protected:
    SnakeManagerBase* Manager() const override;

    PIXELORA_CLONEABLE(SnakePlayerController)
};

} // namespace pixelora
