#pragma once

#include <cstdint>
#include <string_view>

namespace pixelora {

// The game shown on the selection screen, numbered as the games are (0: none shown).
enum class SelectGameStatus : std::int32_t {
    None = 0,
    SelectTetris = 1,
    SelectTank = 2,
    SelectRacing = 3,
    SelectSnake = 4,
    SelectSupplementShooting = 5,
    SelectShootingPlayers = 6,
    SelectBrickBreaker = 7,
    SelectFrog = 8,
    SelectMatchThree = 9,
    SelectTetrisTwo = 10,
    SelectTetrisThree = 11,
    SelectTetrisFour = 12,
    SelectTetrisFive = 13,
    SelectTetrisSix = 14,
    SelectRacingTwo = 15,
    SelectPingPong = 16,
    SelectRacingThree = 17,
    SelectSnakeTwo = 18,
    SelectTetrisSeven = 19,
};

std::string_view ToString(SelectGameStatus status);

} // namespace pixelora
