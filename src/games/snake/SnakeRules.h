#pragma once

#include "core/Vector2.h"
#include "games/snake/SnakePlayerStatus.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pixelora {

// Where and how the snake starts a level or a life.
struct SnakeStart {
    Vector2 head;
    SnakePlayerStatus direction { SnakePlayerStatus::MoveRight };
};

// What tells the two snake games apart. Everything else they share in SnakeManagerBase.
struct SnakeRules {
    // 1 to 10, as the level setting.
    static constexpr int lastLevel { 10 };

    std::string_view managerClass;
    // The first level with an obstacle layout; level L uses layout L - firstObstacleLevel.
    int firstObstacleLevel { 2 };
    // A head leaving the board comes back at the opposite edge instead of being destroyed.
    bool wrapsAround { false };
    SnakeStart (*startOfLevel)(int level) { nullptr };
    // The game's high score among the saved values.
    std::int32_t* highScore { nullptr };

    int ObstacleLayoutCount() const { return lastLevel - firstObstacleLevel + 1; }
    // The layout number of a level, or -1 when the level has none.
    int ObstacleLayoutNumber(int level) const { return level >= firstObstacleLevel ? level - firstObstacleLevel : -1; }
    int LevelOfLayout(int layoutNumber) const { return layoutNumber + firstObstacleLevel; }

    // The cells of the head and the parts that trail behind it, opposite to the direction of travel.
    std::vector<Vector2> StartCells(int level, int partCount) const;
};

// The step of one cell in a direction of travel ((0, 0) for Idle and EndMove).
Vector2 StepOf(SnakePlayerStatus direction);

} // namespace pixelora
