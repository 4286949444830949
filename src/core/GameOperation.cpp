/*
 * Turns a manager operation into the name that log messages show, by indexing a table with the
 * enumerator's value.
 */
#include "core/GameOperation.h"

#include <array>

namespace pixelora {

std::string_view ToString(GameOperation operation)
{
    // Names must stand in the enum's order; with too few, the array still compiles and the last
    // ones read as empty.
    static constexpr std::array<std::string_view, gameOperationCount> names { "StartMoveRight", "EndMoveRight",
        "StartMoveLeft", "EndMoveLeft", "StartMoveUp", "EndMoveUp", "StartMoveDown", "EndMoveDown", "EndMove",
        "EndMoveHorizontal", "Rotate", "StartFire", "EndFire", "StartMoveFast", "EndMoveFast", "StartMoveEnemiesFast",
        "EndMoveEnemiesFast", "StartMoveBallFast", "EndMoveBallFast", "ChangeRightMinoPlayer", "ChangeLeftMinoPlayer",
        "ChangeCenterMinoPlayer", "MoveMinosPlayerUp" };
    return names[static_cast<std::size_t>(operation)];
}

} // namespace pixelora
