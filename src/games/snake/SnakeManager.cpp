/*
 * Supplies the walled snake game with its rules and set-up; the play itself is in the base class.
 * The constructor and ReadSetup use the same rules, so the layouts are read for the start
 * positions the game will use.
 */
#include "games/snake/SnakeManager.h"

#include "games/snake/SnakePlayerController.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

// Levels 1 to 8 start along the bottom row travelling right, 9 and 10 down the left column.
SnakeStart StartOfLevel(int level)
{
    if (level < 9)
        return { { 4.0f, 0.0f }, SnakePlayerStatus::MoveRight };
    return { { 0.0f, 9.0f }, SnakePlayerStatus::MoveDown };
}

} // namespace

const SnakeRules& SnakeManager::Rules()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const SnakeRules rules {
        .managerClass = "SnakeManager",
        .firstObstacleLevel = 2,
        .wrapsAround = false,
        .startOfLevel = &StartOfLevel,
        .highScore = &SaveManager::highScoreSnake,
    };
    return rules;
}

SnakeManager::SnakeManager(std::shared_ptr<const SnakeSetup> setup)
    : SnakeManagerBase(Rules(), std::move(setup))
{
}

std::shared_ptr<const SnakeSetup> SnakeManager::ReadSetup(const SetupData& data)
{
    return SnakeSetup::Read(data, obstaclesFile, Rules(), std::make_unique<SnakePlayerController>());
}

} // namespace pixelora
