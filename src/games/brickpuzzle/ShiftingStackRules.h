#pragma once

#include "games/brickpuzzle/TetrisVariantRules.h"
#include "save/SaveManager.h"

namespace pixelora {

// Brick puzzle II: after every landing's row check the whole stack shifts one column right;
// column 10 wraps to column 0.
class ShiftingStackRules : public TetrisVariantRules {
public:
    std::string Name() const override { return "II"; }
    std::int32_t& HighScore() const override { return SaveManager::highScoreTetrisTwo; }
    Routine AfterRowCheckProcess(TetrisManager* manager) override;
};

} // namespace pixelora
