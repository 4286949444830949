/*
 * Turns a direction of travel into a one-cell step and uses that step reversed to lay out the
 * cells a snake starts a level on.
 */
#include "games/snake/SnakeRules.h"

namespace pixelora {

Vector2 StepOf(SnakePlayerStatus direction)
{
    switch (direction) {
    case SnakePlayerStatus::MoveRight: return { 1.0f, 0.0f };
    case SnakePlayerStatus::MoveLeft: return { -1.0f, 0.0f };
    case SnakePlayerStatus::MoveUp: return { 0.0f, 1.0f };
    case SnakePlayerStatus::MoveDown: return { 0.0f, -1.0f };
    case SnakePlayerStatus::Idle:
    case SnakePlayerStatus::EndMove: break;
    }
    return {};
}

std::vector<Vector2> SnakeRules::StartCells(int level, int partCount) const
{
    const SnakeStart start = startOfLevel(level);
    const Vector2 trail = StepOf(start.direction) * -1.0f;
    std::vector<Vector2> cells { start.head };
    // The head comes first: at (4, 1) travelling right, two parts follow on (3, 1) and (2, 1).
    for (int part = 0; part < partCount; ++part)
        cells.push_back(start.head + trail * static_cast<float>(part + 1));
    return cells;
}

} // namespace pixelora
