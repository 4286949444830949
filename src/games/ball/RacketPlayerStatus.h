#pragma once

#include <string_view>

namespace pixelora {

// The command the buttons give the racket; one at a time.
enum class RacketPlayerStatus {
    Idle = 0,
    MoveLeft = 1,
    MoveRight = 2,
    EndMove = 3,
};

// Ping pong's paddle takes the same commands.
using PaddlePlayerStatus = RacketPlayerStatus;

constexpr std::string_view ToString(RacketPlayerStatus status)
{
    switch (status) {
    case RacketPlayerStatus::Idle: return "Idle";
    case RacketPlayerStatus::MoveLeft: return "MoveLeft";
    case RacketPlayerStatus::MoveRight: return "MoveRight";
    case RacketPlayerStatus::EndMove: return "EndMove";
    }
    return "Idle";
}

} // namespace pixelora
