#pragma once

#include "games/brickpuzzle/TetrisVariantRules.h"
#include "save/SaveManager.h"

namespace pixelora {

// Brick puzzle III: the landed stack is invisible. It shows from each landing until 0.5 s after
// its row check, and for good once the stack has topped out (until a continue hides it again).
class HiddenStackRules : public TetrisVariantRules {
public:
    std::string Name() const override { return "III"; }
    std::int32_t& HighScore() const override { return SaveManager::highScoreTetrisThree; }
    void OnRowCheckBegins(TetrisManager& manager) override;
    Routine AfterRowCheckProcess(TetrisManager* manager) override;
    void OnTopOut(TetrisManager& manager) override;
    void OnContinued(TetrisManager& manager) override;
    void AddDumpState(const TetrisManager& manager, std::vector<std::pair<std::string, std::string>>& lines) const override;
};

} // namespace pixelora
