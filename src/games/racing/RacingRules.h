#pragma once

#include <cstdint>
#include <string_view>

namespace pixelora {

// What tells the three racing games apart in the parts they share: the board's width, the points
// of a passed car and where the high score is kept.
struct RacingRules {
    std::string_view managerClass;
    int gridWidth { 8 };
    // Points per passed car: base + perSpeed x speed + perLevel x level + offset.
    int scoreCrossing1Enemy { 100 };
    int scorePerSpeed { 50 };
    int scorePerLevel { 10 };
    int scoreOffset { -60 };
    std::int32_t* highScore { nullptr };

    int PointsFor(int speed, int level) const
    {
        return scoreCrossing1Enemy + scorePerSpeed * speed + scorePerLevel * level + scoreOffset;
    }
};

} // namespace pixelora
