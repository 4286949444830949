#pragma once

#include <string_view>

namespace pixelora {

// The move command the buttons give a player tank; it holds one command at a time.
enum class TankMoveStatus {
    Idle = 0,
    MoveLeft = 1,
    MoveRight = 2,
    MoveUp = 3,
    MoveDown = 4,
    EndMove = 5,
};

constexpr std::string_view ToString(TankMoveStatus status)
{
    switch (status) {
    case TankMoveStatus::Idle: return "Idle";
    case TankMoveStatus::MoveLeft: return "MoveLeft";
    case TankMoveStatus::MoveRight: return "MoveRight";
    case TankMoveStatus::MoveUp: return "MoveUp";
    case TankMoveStatus::MoveDown: return "MoveDown";
    case TankMoveStatus::EndMove: return "EndMove";
    }
    return "Idle";
}

} // namespace pixelora
