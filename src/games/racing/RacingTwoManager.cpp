/*
 * Runs a walled road on which each obstacle is chosen to fit the one before it. StartGame builds
 * the pool first, since the later spawn calls draw from it, then stacks obstacles from row 0 until
 * the screen is covered and starts the step routine. As the road moves down, the base class calls
 * SpawnNexObstacle, which lets ChooseNextObstacle pick a successor and sets it directly on top of
 * the newest obstacle.
 */
#include "games/racing/RacingTwoManager.h"

#include "core/Random.h"
#include "core/World.h"
#include "games/racing/RacerTwoController.h"
#include "platform/Log.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

// The cast is unchecked. It holds because the pool's templates and the first obstacle are all
// created as Obstacle by RacingTwoSetup.
const Obstacle& AsObstacle(const PoolPiece& piece) { return static_cast<const Obstacle&>(piece); }

// Gives null for an empty list, which lets ChooseNextObstacle go on to its next, looser list of
// candidates.
const Obstacle* DrawFrom(const std::vector<const Obstacle*>& candidates)
{
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

} // namespace

const RacingRules& RacingTwoManager::Rules()
{
    static const RacingRules rules {
        .managerClass = "RacingTwoManager",
        .gridWidth = gridWidth,
        .scorePerSpeed = 50,
        .scorePerLevel = 10,
        .scoreOffset = -60,
        .highScore = &SaveManager::highScoreRacingTwo,
    };
    return rules;
}

RacingTwoManager::RacingTwoManager(std::shared_ptr<const RacingSetup> cars, std::shared_ptr<const RacingTwoSetup> roadSetup)
    : RoadPieceManagerBase(Rules(), std::move(cars))
    , road(std::move(roadSetup))
{
}

// StepTimer hands this value out anew before each wait, so a change takes effect from the next
// step and does not shorten a wait already running.
void RacingTwoManager::CopyNormalTimers() { obstacleMoveTimer = SaveManager::obstacleMoveTimer; }

void RacingTwoManager::CopyFastTimers() { obstacleMoveTimer = SaveManager::obstacleMoveFastTimer; }

void RacingTwoManager::StartGame()
{
    BuildPoolIfNeeded();
    BeginLife();
    // With its origin at column 4, row 2, the car covers columns 3 to 5 and rows 0 to 3.
    // RacingTwoSetup checks the first obstacle against this same position, so the two must change
    // together.
    SpawnRacerPlayer(std::make_unique<RacerTwoController>(), { 4.0f, 2.0f });
    SpawnSeperators();
    SpawnFirstObstacle();
    SpawnNexObstacle();
    FillRoad();
    StartMoveObstacles();
}

void RacingTwoManager::SpawnSeperators()
{
    World& world = World::Current();
    Object* left = world.Instantiate(*road->wallTemplate, { 0.0f, 0.0f }, this);
    Object* right = world.Instantiate(*road->wallTemplate, { 9.0f, 0.0f }, this);
    seperatorLeft = left->Handle();
    seperatorRight = right->Handle();
    // The walls do not step with the road, so they are recorded in the grid once, here. Obstacles
    // keep off their columns, 0 and 9, by a check in the set-up.
    UpdateGrid(*left);
    UpdateGrid(*right);
}

void RacingTwoManager::SpawnFirstObstacle() { PlacePiece(*road->firstObstacleTemplate, { 0.0f, 0.0f }); }

const Obstacle* RacingTwoManager::ChooseNextObstacle(const Obstacle& last) const
{
    std::vector<const Obstacle*> fitting;
    for (const PoolPiece* entry : obstaclePool.Entries()) {
        if (last.AcceptsAsNext(AsObstacle(*entry)))
            fitting.push_back(&AsObstacle(*entry));
    }
    if (const Obstacle* chosen = DrawFrom(fitting))
        return chosen;
    // Set-up data whose pool has no fitting successor: the road goes on with another class.
    Log::Write("RacingTwoManager: no obstacle of level " + std::to_string(SaveManager::level) + " fits after obstacle "
        + std::to_string(last.id) + "; taking one of another type");
    std::vector<const Obstacle*> otherType;
    std::vector<const Obstacle*> any;
    for (const PoolPiece* entry : obstaclePool.Entries()) {
        any.push_back(&AsObstacle(*entry));
        if (AsObstacle(*entry).type != last.type)
            otherType.push_back(&AsObstacle(*entry));
    }
    // The last resort, any entry at all, matters when the whole pool has the type of the last
    // obstacle. Null comes back only when the pool is empty.
    if (const Obstacle* chosen = DrawFrom(otherType))
        return chosen;
    return DrawFrom(any);
}

void RacingTwoManager::SpawnNexObstacle()
{
    const PoolPiece* newest = NewestPiece();
    // An empty road goes on from just above the screen, after the first obstacle.
    const Obstacle& last = newest != nullptr ? AsObstacle(*newest) : *road->firstObstacleTemplate;
    // On an empty road the first obstacle's height is taken off here and added again below, so the
    // next one lands exactly on row 20.
    const float lastRow = newest != nullptr ? FunctionLibrary::Round(newest->LocalPosition()).y
                                            : static_cast<float>(girdMaxHeight - last.height);
    const Obstacle* next = ChooseNextObstacle(last);
    if (next == nullptr)
        return;
    // The height is that of the obstacle below, not of the new one: after an obstacle at row 12
    // with height 6 the next starts at row 18.
    PlacePiece(*next, { 0.0f, lastRow + static_cast<float>(last.height) });
}

void RacingTwoManager::ResetAllObj()
{
    RoadPieceManagerBase::ResetAllObj();
    // The walls are not in listObstacles, so the base class leaves them. SpawnSeperators makes new
    // ones at the next start.
    World::Current().Destroy(seperatorLeft.Get());
    World::Current().Destroy(seperatorRight.Get());
    seperatorLeft.Reset();
    seperatorRight.Reset();
}

std::vector<std::pair<std::string, std::string>> RacingTwoManager::DumpState() const
{
    std::vector<std::pair<std::string, std::string>> lines = RacingManagerBase::DumpState();
    for (auto& line : RoadState())
        lines.push_back(std::move(line));
    // Walks the list as RoadState does and skips the same dead handles, so the ids line up one by
    // one with the rows in obstacleRows.
    std::string ids;
    for (const ObjectHandle<PoolPiece>& handle : listObstacles) {
        if (const PoolPiece* piece = handle.Get()) {
            if (!ids.empty())
                ids += ' ';
            ids += std::to_string(AsObstacle(*piece).id);
        }
    }
    lines.emplace_back("obstacleIds", ids.empty() ? "none" : ids);
    return lines;
}

} // namespace pixelora
