/*
 * Reads the games' set-up data and registers factories that build their managers by name. The
 * reading happens here, once, so a bad file throws before its game is registered and not when that
 * game is opened. The factories made here capture the finished set-up by value and do not refer to
 * the data object.
 */
#include "games/GameCatalog.h"

#include "core/GameManager.h"
#include "data/SetupData.h"
#include "games/brickpuzzle/BrickPuzzleSetup.h"
#include "games/brickpuzzle/TetrisFiveManager.h"
#include "games/brickpuzzle/TetrisManager.h"
#include "games/ball/BallGames.h"
#include "games/frog/FrogGames.h"
#include "games/matchthree/MatchThreeGames.h"
#include "games/racing/RacingGames.h"
#include "games/shooting/ShootingGames.h"
#include "games/snake/SnakeManager.h"
#include "games/tank/TankGames.h"
#include "games/snake/SnakeTwoManager.h"

#include <memory>

namespace pixelora {

void RegisterAllGames(GameManager& registry, const SetupData& data)
{
    const auto snakeSetup = SnakeManager::ReadSetup(data);
    registry.RegisterManagerTemplate("SnakeManager", [snakeSetup] { return std::make_unique<SnakeManager>(snakeSetup); });
    const auto snakeTwoSetup = SnakeTwoManager::ReadSetup(data);
    registry.RegisterManagerTemplate(
        "SnakeTwoManager", [snakeTwoSetup] { return std::make_unique<SnakeTwoManager>(snakeTwoSetup); });
    // Both Tetris managers share this one constant set-up; the shared_ptr copy in each lambda
    // keeps it alive after this function returns.
    const auto brickPuzzle = std::make_shared<const BrickPuzzleSetup>(BrickPuzzleSetup::Read(data));
    registry.RegisterManagerTemplate("TetrisManager", [brickPuzzle] { return std::make_unique<TetrisManager>(brickPuzzle); });
    registry.RegisterManagerTemplate(
        "TetrisFiveManager", [brickPuzzle] { return std::make_unique<TetrisFiveManager>(brickPuzzle); });
    RegisterTankGames(registry, data);
    RegisterShootingGames(registry, data);
    RegisterRacingGames(registry, data);
    RegisterBallGames(registry, data);
    RegisterFrogGames(registry, data);
    RegisterMatchThreeGames(registry, data);
}

} // namespace pixelora
