/*
 * Supplies the rules that turn the shared snake manager into this game and reads its setup with
 * those same rules, so layouts are checked against the start cells that play uses.
 */
#include "games/snake/SnakeTwoManager.h"

#include "games/snake/SnakePlayerController.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

// Always travelling right from column 4; the row depends on the level.
SnakeStart StartOfLevel(int level)
{
    float row = 1.0f;
    if (level == 3)
        row = 2.0f;
    else if (level == 7)
        row = 4.0f;
    else if (level == 10)
        row = 3.0f;
    return { { 4.0f, row }, SnakePlayerStatus::MoveRight };
}

} // namespace

// Everything snake II does differently from snake.
const SnakeRules& SnakeTwoManager::Rules()
{
    // Static because the base manager keeps a reference to the rules, which must outlive it.
    static const SnakeRules rules {
        .managerClass = "SnakeTwoManager",
        .firstObstacleLevel = 1,
        .wrapsAround = true,
        .startOfLevel = &StartOfLevel,
        .highScore = &SaveManager::highScoreSnakeTwo,
    };
    return rules;
}

SnakeTwoManager::SnakeTwoManager(std::shared_ptr<const SnakeSetup> setup)
    : SnakeManagerBase(Rules(), std::move(setup))
{
    // Replaces the base's row 0 with row 1, the row StartOfLevel gives levels without their own
    // case.
    firstHeadSnakePlayerPos = { 4.0f, 1.0f };
}

std::shared_ptr<const SnakeSetup> SnakeTwoManager::ReadSetup(const SetupData& data)
{
    return SnakeSetup::Read(data, obstaclesFile, Rules(), std::make_unique<SnakePlayerController>());
}

} // namespace pixelora
