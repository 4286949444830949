#pragma once

#include "games/brickpuzzle/TetrisVariantRules.h"
#include "save/SaveManager.h"

namespace pixelora {

// Brick puzzle I: the common rules and nothing more.
class ClassicRules : public TetrisVariantRules {
public:
    std::string Name() const override { return "I"; }
    std::int32_t& HighScore() const override { return SaveManager::highScoreTetris; }
};

} // namespace pixelora
