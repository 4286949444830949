/*
 * Runs a road of enemy-car groups for a car that jumps between three lanes. StartGame builds the
 * pool, places the car, the markers and the first groups, then starts the step routine. From there
 * the base class moves the groups and calls SpawnNexObstacle when the road needs another, which
 * measures from the newest group, takes a distance from NextGap and draws from the pool.
 */
#include "games/racing/RacingThreeManager.h"

#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/racing/RacerThreeController.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

// A marker has at most 4 rows, so a spacing of 5 leaves an empty row between two. The five start
// at rows 0, 5, 10, 15 and 20, the last just above the screen.
constexpr int markerSpacing { 5 };

} // namespace

const RacingRules& RacingThreeManager::Rules()
{
    static const RacingRules rules {
        .managerClass = "RacingThreeManager",
        .gridWidth = gridWidth,
        .scorePerSpeed = 25,
        .scorePerLevel = 15,
        .scoreOffset = -40,
        .highScore = &SaveManager::highScoreRacingThree,
    };
    return rules;
}

RacingThreeManager::RacingThreeManager(std::shared_ptr<const RacingSetup> cars, std::shared_ptr<const RacingThreeSetup> roadSetup)
    : RoadPieceManagerBase(Rules(), std::move(cars))
    , road(std::move(roadSetup))
{
    // The lanes are read through road because roadSetup was moved from in the initializer list and
    // is null by now.
    leftPosRacer = road->leftPosRacer;
    centerPosRacer = road->centerPosRacer;
    rightPosRacer = road->rightPosRacer;
}

void RacingThreeManager::StartGame()
{
    BuildPoolIfNeeded();
    BeginLife();
    auto car = std::make_unique<RacerThreeController>();
    car->leftPosRacer = leftPosRacer;
    car->rightPosRacer = rightPosRacer;
    SpawnRacerPlayer(std::move(car), { static_cast<float>(RacingThreeSetup::startColumn), 2.0f });
    SpawnSeparators();
    SpawnFirstObstacle();
    SpawnNexObstacle();
    FillRoad();
    StartMoveObstacles();
}

void RacingThreeManager::SpawnSeparators()
{
    World& world = World::Current();
    for (int index = 0; index < SeperatorsMaxCount; ++index) {
        const float row = static_cast<float>(index * markerSpacing);
        listSparatorsRight.push_back(world.Instantiate(*setup->markerTemplate, { 9.0f, row }, this)->Handle());
    }
    moveSeperatorsRoutine = StartRoutine(MoveSeperators(listSparatorsRight));
}

void RacingThreeManager::SpawnFirstObstacle()
{
    PlacePiece(*road->firstGroupTemplate, { 0.0f, static_cast<float>(girdMaxHeight) });
}

int RacingThreeManager::NextGap(const EnemyRacingThree& last) const
{
    // The upper bound is exclusive, so this gives 9 or 10. It is drawn even when a neighbour pair
    // overrides it below, so the number of random draws per call stays the same.
    const int drawn = Random::Range(9, 11);
    if (!last.IsNeighbourPair())
        return drawn;
    const int speed = SaveManager::speed;
    // After a neighbour pair the gap grows with the speed: 9 or 10 rows below speed 4, 10 rows at
    // 4 to 6, 11 at 7 and 8, and 12 from 9 on.
    if (speed > 8)
        return 12;
    if (speed >= 7)
        return 11;
    if (speed >= 4)
        return 10;
    return drawn;
}

void RacingThreeManager::SpawnNexObstacle()
{
    // Without entries there is no valid index to draw. Returning with the list unchanged also
    // tells FillRoad to stop.
    if (obstaclePool.IsEmpty())
        return;
    const PoolPiece* newest = NewestPiece();
    const EnemyRacingThree& last = newest != nullptr ? static_cast<const EnemyRacingThree&>(*newest) : *road->firstGroupTemplate;
    // An empty road goes on from the top of the screen.
    const float lastRow = newest != nullptr ? FunctionLibrary::Round(newest->LocalPosition()).y
                                            : static_cast<float>(girdMaxHeight - EnemyRacingThree::height);
    const int gap = NextGap(last);
    const PoolPiece& next = *obstaclePool.Entries()[static_cast<std::size_t>(Random::Range(0, static_cast<int>(obstaclePool.Size())))];
    PlacePiece(next, { 0.0f, lastRow + static_cast<float>(gap) });
}

void RacingThreeManager::StopStepRoutines()
{
    moveSeperatorsRoutine.Stop();
    moveObstaclesRoutine.Stop();
}

void RacingThreeManager::ResetAllObj()
{
    // The base class clears the groups but does not know the marker list, to which SpawnSeparators
    // only appends.
    RoadPieceManagerBase::ResetAllObj();
    DestroyAll(listSparatorsRight);
}

std::vector<std::pair<std::string, std::string>> RacingThreeManager::DumpState() const
{
    std::vector<std::pair<std::string, std::string>> lines = RacingManagerBase::DumpState();
    for (auto& line : RoadState())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace pixelora
