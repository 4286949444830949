/*
 * Looks up a game's status name and manager class in one table indexed by game number, and sorts
 * games into groups by the class found there. Numbers outside the table are answered as None.
 */
#include "core/PlayGameStatus.h"

#include <array>

namespace pixelora {

namespace {

struct GameNames {
    std::string_view status;
    std::string_view managerClass;
};

// The row position is the game number, so rows must keep the order of the enum values; the extra
// row is None at 0. Number 13, for example, reads TetrisFiveManager.
constexpr std::array<GameNames, gameCount + 1> names { {
    { "None", "" },
    { "PlayTetris", "TetrisManager" },
    { "PlayTank", "TankManager" },
    { "PlayRacing", "RacingManager" },
    { "PlaySnake", "SnakeManager" },
    { "PlaySupplementShooting", "SupplementShootingManager" },
    { "PlayShootingPlayers", "ShootingPlayersManager" },
    { "PlayBrickBreaker", "BrickBreakerManager" },
    { "PlayFrog", "FrogManager" },
    { "PlayMatchThree", "MatchThreeManager" },
    { "PlayTetrisTwo", "TetrisManager" },
    { "PlayTetrisThree", "TetrisManager" },
    { "PlayTetrisFour", "TetrisManager" },
    { "PlayTetrisFive", "TetrisFiveManager" },
    { "PlayTetrisSix", "TetrisManager" },
    { "PlayRacingTwo", "RacingTwoManager" },
    { "PlayPingPong", "PingPongManager" },
    { "PlayRacingThree", "RacingThreeManager" },
    { "PlaySnakeTwo", "SnakeTwoManager" },
    { "PlayTetrisSeven", "TetrisManager" },
} };

std::size_t IndexOf(PlayGameStatus status)
{
    // A negative number becomes a huge unsigned one, so the single upper bound check catches it
    // too.
    const auto value = static_cast<std::size_t>(status);
    return value < names.size() ? value : 0;
}

} // namespace

std::string_view ToString(PlayGameStatus status) { return names[IndexOf(status)].status; }

std::string_view ManagerClassOf(PlayGameStatus status) { return names[IndexOf(status)].managerClass; }

bool IsTetrisManagerGame(PlayGameStatus status) { return ManagerClassOf(status) == "TetrisManager"; }

bool IsBrickPuzzleGame(PlayGameStatus status)
{
    // PlayTetrisFive has its own manager class, so the comparison by class name misses it.
    return IsTetrisManagerGame(status) || status == PlayGameStatus::PlayTetrisFive;
}

} // namespace pixelora
