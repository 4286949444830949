#pragma once

#include "games/racing/PoolPiece.h"

namespace pixelora {

// A racing III group of enemy cars, four rows tall, one last dot per car.
class EnemyRacingThree : public PoolPiece {
public:
    static constexpr int height { 4 };

    using PoolPiece::PoolPiece;
    EnemyRacingThree(const EnemyRacingThree&) = default;

    // Two cars in neighbouring lanes: the free lane is at one side, so the next group keeps a
    // larger gap at high speed.
    bool IsNeighbourPair() const;

    PIXELORA_CLONEABLE(EnemyRacingThree)
};

} // namespace pixelora
