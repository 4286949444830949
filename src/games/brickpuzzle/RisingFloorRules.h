#pragma once

#include "games/brickpuzzle/TetrisVariantRules.h"
#include "save/SaveManager.h"

namespace pixelora {

// Brick puzzle IV: landings are counted (from 8); at warningCount the warning sounds, at riseCount
// the stack rises one row over a new garbage row and the count starts again from 0.
class RisingFloorRules : public TetrisVariantRules {
public:
    struct Floor {
        int warningCount;
        int riseCount;
        int fewestNewDots;
        int mostNewDots;
    };
    static constexpr Floor fourFloor { 13, 15, 4, 6 };

    explicit RisingFloorRules(Floor floor = fourFloor)
        : m_floor(floor)
    {
    }

    std::string Name() const override { return "IV"; }
    std::int32_t& HighScore() const override { return SaveManager::highScoreTetrisFour; }
    Routine AfterRowCheckProcess(TetrisManager* manager) override;
    void OnTopOut(TetrisManager& manager) override;
    void AddDumpState(const TetrisManager& manager, std::vector<std::pair<std::string, std::string>>& lines) const override;

private:
    Floor m_floor;
};

} // namespace pixelora
