#pragma once

#include <cstdint>
#include <string_view>

namespace pixelora {

// The game number: which of the 19 games runs (0: none).
enum class PlayGameStatus : std::int32_t {
    None = 0,
    PlayTetris = 1,
    PlayTank = 2,
    PlayRacing = 3,
    PlaySnake = 4,
    PlaySupplementShooting = 5,
    PlayShootingPlayers = 6,
    PlayBrickBreaker = 7,
    PlayFrog = 8,
    PlayMatchThree = 9,
    PlayTetrisTwo = 10,
    PlayTetrisThree = 11,
    PlayTetrisFour = 12,
    PlayTetrisFive = 13,
    PlayTetrisSix = 14,
    PlayRacingTwo = 15,
    PlayPingPong = 16,
    PlayRacingThree = 17,
    PlaySnakeTwo = 18,
    PlayTetrisSeven = 19,
};

constexpr int gameCount { 19 };

std::string_view ToString(PlayGameStatus status);
// The manager class that plays a game number ("" for None).
std::string_view ManagerClassOf(PlayGameStatus status);
// Brick puzzle I to IV, VI and VII: the games of TetrisManager.
bool IsTetrisManagerGame(PlayGameStatus status);
// All seven brick puzzle games, V included.
bool IsBrickPuzzleGame(PlayGameStatus status);

} // namespace pixelora
