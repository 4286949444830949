/*
 * Gives a status its enumerator's spelling from a table indexed by the status's number, so the
 * table's order must follow the enum's values.
 */
#include "screen/SelectGameStatus.h"

#include <array>

namespace pixelora {

std::string_view ToString(SelectGameStatus status)
{
    static constexpr std::array<std::string_view, 20> names { "None", "SelectTetris", "SelectTank", "SelectRacing",
        "SelectSnake", "SelectSupplementShooting", "SelectShootingPlayers", "SelectBrickBreaker", "SelectFrog",
        "SelectMatchThree", "SelectTetrisTwo", "SelectTetrisThree", "SelectTetrisFour", "SelectTetrisFive",
        "SelectTetrisSix", "SelectRacingTwo", "SelectPingPong", "SelectRacingThree", "SelectSnakeTwo",
        "SelectTetrisSeven" };
    const auto index = static_cast<std::size_t>(status);
    // A negative status converts to a huge index, so -1 gives "None" just as 20 does.
    return index < names.size() ? names[index] : "None";
}

} // namespace pixelora
