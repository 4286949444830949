#pragma once

#include "games/racing/ObstacleType.h"
#include "games/racing/PoolPiece.h"

namespace pixelora {

// A racing II obstacle. leftPos and rightPos bound its opening and chain it to the next one;
// height is the distance from its origin to the next obstacle's.
class Obstacle : public PoolPiece {
public:
    using PoolPiece::PoolPiece;
    Obstacle(const Obstacle&) = default;

    int id { 0 };
    ObstacleType type { ObstacleType::Type12 };
    int height { 1 };
    int leftPos { 0 };
    int rightPos { 9 };

    // Whether `next` may follow this obstacle: the two openings share three free columns, and
    // neither the class nor the template repeats.
    bool AcceptsAsNext(const Obstacle& next) const
    {
        return next.rightPos - leftPos >= 4 && rightPos - next.leftPos >= 4 && next.type != type && next.id != id;
    }

    PIXELORA_CLONEABLE(Obstacle)
};

} // namespace pixelora
