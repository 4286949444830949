#pragma once

#include <string_view>

namespace pixelora {

// The command the buttons give the snake's head, and its direction of travel.
enum class SnakePlayerStatus {
    Idle = 0,
    MoveRight = 1,
    MoveLeft = 2,
    MoveUp = 3,
    MoveDown = 4,
    EndMove = 5,
};

constexpr std::string_view ToString(SnakePlayerStatus status)
{
    switch (status) {
    case SnakePlayerStatus::Idle: return "Idle";
    case SnakePlayerStatus::MoveRight: return "MoveRight";
    case SnakePlayerStatus::MoveLeft: return "MoveLeft";
    case SnakePlayerStatus::MoveUp: return "MoveUp";
    case SnakePlayerStatus::MoveDown: return "MoveDown";
    case SnakePlayerStatus::EndMove: return "EndMove";
    }
    return "Idle";
}

} // namespace pixelora
