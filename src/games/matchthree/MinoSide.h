#pragma once

#include <array>
#include <string_view>

namespace pixelora {

// The three places of a row of pieces, left to right.
enum class MinoSide { Left = 0, Center = 1, Right = 2 };

constexpr std::array<MinoSide, 3> allMinoSides { MinoSide::Left, MinoSide::Center, MinoSide::Right };

constexpr std::string_view ToString(MinoSide side)
{
    switch (side) {
    case MinoSide::Left: return "left";
    case MinoSide::Center: return "center";
    case MinoSide::Right: return "right";
    }
    return "left";
}

} // namespace pixelora
