/*
 * Tests whether exactly two last dots stand three columns apart, in either order.
 */
#include "games/racing/EnemyRacingThree.h"

#include <cmath>

namespace pixelora {

bool EnemyRacingThree::IsNeighbourPair() const
{
    return lastDots.size() == 2 && std::fabs(lastDots[0].x - lastDots[1].x) == 3.0f;
}

} // namespace pixelora
