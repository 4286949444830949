#pragma once

#include <cstddef>
#include <string_view>

namespace pixelora {

// The manager operations the routing table can call. Typed, so a misspelt operation does not
// build; a manager lists the ones it has in its OperationTable.
enum class GameOperation {
    StartMoveRight,
    EndMoveRight,
    StartMoveLeft,
    EndMoveLeft,
    StartMoveUp,
    EndMoveUp,
    StartMoveDown,
    EndMoveDown,
    EndMove,
    EndMoveHorizontal,
    Rotate,
    StartFire,
    EndFire,
    StartMoveFast,
    EndMoveFast,
    StartMoveEnemiesFast,
    EndMoveEnemiesFast,
    StartMoveBallFast,
    EndMoveBallFast,
    ChangeRightMinoPlayer,
    ChangeLeftMinoPlayer,
    ChangeCenterMinoPlayer,
    MoveMinosPlayerUp,
};

constexpr std::size_t gameOperationCount { 23 };

std::string_view ToString(GameOperation operation);

} // namespace pixelora
