#pragma once

#include <cstdint>
#include <string_view>

namespace pixelora {

// The command a falling piece was last given by the buttons; it holds one at a time.
enum class TetrisMinoStatus : std::int32_t {
    Idle = 0,
    MoveLeft = 1,
    MoveRight = 2,
    MoveDown = 3,
    Rotate = 4,
    EndMoveHorizontal = 5,
    EndMoveDown = 6,
};

constexpr std::string_view ToString(TetrisMinoStatus status)
{
    switch (status) {
    case TetrisMinoStatus::Idle:
        return "Idle";
    case TetrisMinoStatus::MoveLeft:
        return "MoveLeft";
    case TetrisMinoStatus::MoveRight:
        return "MoveRight";
    case TetrisMinoStatus::MoveDown:
        return "MoveDown";
    case TetrisMinoStatus::Rotate:
        return "Rotate";
    case TetrisMinoStatus::EndMoveHorizontal:
        return "EndMoveHorizontal";
    case TetrisMinoStatus::EndMoveDown:
        return "EndMoveDown";
    }
    return "?";
}

} // namespace pixelora
