#pragma once

#include "core/Vector2.h"

#include <string_view>

namespace pixelora {

// The diagonal the ball travels along, one cell per step.
enum class BallDirection {
    Idle = 0,
    TopRight = 1,
    TopLeft = 2,
    BottomRight = 3,
    BottomLeft = 4,
};

// Ping pong's ball travels the same way.
using PongDirection = BallDirection;

constexpr std::string_view ToString(BallDirection direction)
{
    switch (direction) {
    case BallDirection::Idle: return "Idle";
    case BallDirection::TopRight: return "TopRight";
    case BallDirection::TopLeft: return "TopLeft";
    case BallDirection::BottomRight: return "BottomRight";
    case BallDirection::BottomLeft: return "BottomLeft";
    }
    return "Idle";
}

// The step vector of a direction ((0, 0) for Idle).
constexpr Vector2 StepOf(BallDirection direction)
{
    switch (direction) {
    case BallDirection::TopRight: return { 1.0f, 1.0f };
    case BallDirection::TopLeft: return { -1.0f, 1.0f };
    case BallDirection::BottomRight: return { 1.0f, -1.0f };
    case BallDirection::BottomLeft: return { -1.0f, -1.0f };
    case BallDirection::Idle: break;
    }
    return {};
}

// The direction of a step vector; Idle for anything that is not a diagonal step.
constexpr BallDirection DirectionOf(Vector2 step)
{
    if (step.x > 0.0f && step.y > 0.0f)
        return BallDirection::TopRight;
    if (step.x < 0.0f && step.y > 0.0f)
        return BallDirection::TopLeft;
    if (step.x > 0.0f && step.y < 0.0f)
        return BallDirection::BottomRight;
    if (step.x < 0.0f && step.y < 0.0f)
        return BallDirection::BottomLeft;
    return BallDirection::Idle;
}

constexpr bool IsDownwards(BallDirection direction)
{
    return direction == BallDirection::BottomRight || direction == BallDirection::BottomLeft;
}

} // namespace pixelora
