#pragma once

#include "core/Vector2.h"

#include <string_view>

namespace pixelora {

// The facing of a tank. Its rotation about the centre is counter-clockwise from facing up.
enum class TankDirection {
    Right = 0,
    Left = 1,
    Up = 2,
    Down = 3,
};

constexpr int AngleOf(TankDirection direction)
{
    switch (direction) {
    case TankDirection::Right: return 270;
    case TankDirection::Left: return 90;
    case TankDirection::Up: return 0;
    case TankDirection::Down: return 180;
    }
    return 0;
}

// One cell along the facing: the step of a move and of a shot.
constexpr Vector2 StepOf(TankDirection direction)
{
    switch (direction) {
    case TankDirection::Right: return { 1.0f, 0.0f };
    case TankDirection::Left: return { -1.0f, 0.0f };
    case TankDirection::Up: return { 0.0f, 1.0f };
    case TankDirection::Down: return { 0.0f, -1.0f };
    }
    return { 0.0f, 1.0f };
}

constexpr std::string_view ToString(TankDirection direction)
{
    switch (direction) {
    case TankDirection::Right: return "Right";
    case TankDirection::Left: return "Left";
    case TankDirection::Up: return "Up";
    case TankDirection::Down: return "Down";
    }
    return "Up";
}

} // namespace pixelora
