#pragma once

#include <string_view>

namespace pixelora {

// The command the buttons give the player's car in every racing game.
enum class RacerStatus {
    Idle = 0,
    MoveRight = 1,
    MoveLeft = 2,
};

constexpr std::string_view ToString(RacerStatus status)
{
    switch (status) {
    case RacerStatus::Idle: return "Idle";
    case RacerStatus::MoveRight: return "MoveRight";
    case RacerStatus::MoveLeft: return "MoveLeft";
    }
    return "Idle";
}

} // namespace pixelora
