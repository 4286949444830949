#pragma once

#include "games/brickpuzzle/TetrisVariantRules.h"
#include "save/SaveManager.h"

namespace pixelora {

// Brick puzzle VI: everything mirrored (StackGeometry holds the mirrored rows): pieces come in
// below row 0 and fall up, garbage rows hang from the top, full rows close from below.
class UpsideDownRules : public TetrisVariantRules {
public:
    std::string Name() const override { return "VI"; }
    std::int32_t& HighScore() const override { return SaveManager::highScoreTetrisSix; }
    StackGeometry::Direction Direction() const override { return StackGeometry::Direction::FallsUp; }
};

} // namespace pixelora
