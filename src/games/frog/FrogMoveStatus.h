#pragma once

#include <string_view>

namespace pixelora {

// The command the buttons give the frog; it hops once per command.
enum class FrogMoveStatus {
    Idle = 0,
    MoveLeft = 1,
    MoveRight = 2,
    MoveUp = 3,
    MoveDown = 4,
    EndMove = 5, // kept for the set of values; the frog never uses it
};

constexpr std::string_view ToString(FrogMoveStatus status)
{
    switch (status) {
    case FrogMoveStatus::Idle: return "Idle";
    case FrogMoveStatus::MoveLeft: return "MoveLeft";
    case FrogMoveStatus::MoveRight: return "MoveRight";
    case FrogMoveStatus::MoveUp: return "MoveUp";
    case FrogMoveStatus::MoveDown: return "MoveDown";
    case FrogMoveStatus::EndMove: return "EndMove";
    }
    return "Idle";
}

} // namespace pixelora
