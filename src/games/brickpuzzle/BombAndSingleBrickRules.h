#pragma once

#include "games/brickpuzzle/RisingFloorRules.h"

namespace pixelora {

// Brick puzzle VII: the variant VII piece list (with the bomb and the single brick) from the third
// piece on, and a rising floor every 21st landing (the first at the 13th) over 6 or 7 new dots.
// The bomb's explosion and the single brick's sinking are TetrisManager's and TetrisMino's own.
class BombAndSingleBrickRules : public RisingFloorRules {
public:
    static constexpr Floor sevenFloor { 19, 21, 6, 7 };

    BombAndSingleBrickRules()
        : RisingFloorRules(sevenFloor)
    {
    }

    std::string Name() const override { return "VII"; }
    std::int32_t& HighScore() const override { return SaveManager::highScoreTetrisSeven; }
    bool UsesSevenPieceList() const override { return true; }
};

} // namespace pixelora
