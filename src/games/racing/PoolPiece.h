#pragma once

#include "core/Object.h"
#include "core/Vector2.h"

#include <array>
#include <vector>

namespace pixelora {

// A piece of road drawn from a weighted pool (a racing II obstacle, a racing III group of enemy
// cars): a group of dots whose origin is its bottom-left cell.
class PoolPiece : public Object {
public:
    static constexpr int levelCount { 10 };
    static constexpr int mostCopies { 10 };

    using Object::Object;
    PoolPiece(const PoolPiece&) = default;

    // The copies of this piece in the pool of a level (1 to 10).
    int CountInLevel(int level) const { return countInLevel[static_cast<std::size_t>(level - 1)]; }

    // The front dots the crash test looks at, as cells of the piece (column, row from its origin).
    std::vector<Vector2> lastDots;
    std::array<int, levelCount> countInLevel {};

    PIXELORA_CLONEABLE(PoolPiece)
};

} // namespace pixelora
