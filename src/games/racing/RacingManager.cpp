/*
 * Runs a two-lane road on which enemy cars and side markers step down on separate timers while
 * isPlaying holds. StartGame opens the life, places the player's car and starts both loops. Each
 * enemy step tests the low cars against the player's dots in the grid, then sends a passed car
 * back to the top and counts it. ResetAllObj empties the lists, which the next StartGame fills
 * again.
 */
#include "games/racing/RacingManager.h"

#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/racing/RacerController.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

constexpr float enemyStartRow { 22.0f };
constexpr int markerSpacing { 5 };

int RowOf(const Object& object) { return static_cast<int>(FunctionLibrary::Round(object.LocalPosition()).y); }
int ColumnOf(const Object& object) { return static_cast<int>(FunctionLibrary::Round(object.LocalPosition()).x); }

} // namespace

const RacingRules& RacingManager::Rules()
{
    // Static because the base class keeps only a reference to the rules, which must outlive every
    // manager using them.
    static const RacingRules rules {
        .managerClass = "RacingManager",
        .gridWidth = gridWidth,
        .scorePerSpeed = 50,
        .scorePerLevel = 10,
        .scoreOffset = -60,
        .highScore = &SaveManager::highScoreRacing,
    };
    return rules;
}

RacingManager::RacingManager(std::shared_ptr<const RacingSetup> setup)
    : RacingManagerBase(Rules(), std::move(setup))
{
}

void RacingManager::StartGame()
{
    // Comes first because it sets isPlaying; the step loops test that before their first wait and
    // would end at once.
    BeginLife();
    auto car = std::make_unique<RacerController>();
    car->leftPosRacer = leftPosRacer;
    car->rightPosRacer = rightPosRacer;
    SpawnRacerPlayer(std::move(car), { static_cast<float>(leftPosRacer), 2.0f });
    SpawnSeparators();
    SpawnRacerEnemies();
}

void RacingManager::SpawnSeparators()
{
    World& world = World::Current();
    for (int index = 0; index < SeperatorsMaxCount / 2; ++index) {
        // Rows 0, 5, 10, 15 and 20: five markers a side fill the 25 rows a marker jumps up by, so
        // the spacing survives the wrap.
        const float row = static_cast<float>(index * markerSpacing);
        listSparatorsLeft.push_back(world.Instantiate(*setup->markerTemplate, { 0.0f, row }, this)->Handle());
        listSparatorsRight.push_back(world.Instantiate(*setup->markerTemplate, { 9.0f, row }, this)->Handle());
    }
    std::vector<ObjectHandle<Object>> markers = listSparatorsLeft;
    markers.insert(markers.end(), listSparatorsRight.begin(), listSparatorsRight.end());
    StartRoutine(MoveSeperators(std::move(markers)));
}

void RacingManager::SpawnRacerEnemies()
{
    World& world = World::Current();
    for (int index = 0; index < RacerEnemiesMaxCount; ++index)
        racerEnemies.push_back(
            world.Instantiate(*setup->enemyCarTemplate, { static_cast<float>(leftPosRacer), enemyStartRow }, this)->Handle());
    // Car 0 keeps the start position; each later car is placed from the one before it, so the
    // order must ascend.
    for (int index = 1; index < RacerEnemiesMaxCount; ++index)
        RePositionRacerEnemy(index);
    StartRoutine(MoveRacerEnemies());
}

void RacingManager::RePositionRacerEnemy(int indexRacerEnemy)
{
    // The car before it in the cyclic order was placed last, so it is the highest.
    const int reference = (indexRacerEnemy + RacerEnemiesMaxCount - 1) % RacerEnemiesMaxCount;
    const Object* previousCar = racerEnemies[static_cast<std::size_t>(reference)].Get();
    Object* car = racerEnemies[static_cast<std::size_t>(indexRacerEnemy)].Get();
    if (previousCar == nullptr || car == nullptr)
        return;
    const Object& previous = *previousCar;
    const int previousLane = ColumnOf(previous);
    const int otherLane = previousLane == leftPosRacer ? rightPosRacer : leftPosRacer;

    const int draw = Random::Range(0, 100);
    const int level = SaveManager::level;
    int lane = 0;
    // The limit grows with the level: a draw up to 54 at level 2, or 79 at level 7, forces the
    // other lane. Above it, and at level 1, either lane may come.
    if (level >= 2 && draw <= 44 + 5 * level)
        lane = otherLane;
    else
        lane = Random::Range(0, 2) == 1 ? rightPosRacer : leftPosRacer;
    // A change of lane gets at least 9 rows instead of 5, since ChangeLane crashes on a dot in any
    // of the new lane's four grid rows.
    const int gap = lane == previousLane ? Random::Range(5, 11) : Random::Range(9, 11);

    car->SetLocalPosition({ static_cast<float>(lane), static_cast<float>(RowOf(previous) + gap) });
}

void RacingManager::StepRacerEnemies()
{
    int passed = -1;
    for (std::size_t index = 0; index < racerEnemies.size(); ++index) {
        Object* car = racerEnemies[index].Get();
        if (car == nullptr)
            continue;
        car->Translate({ 0.0f, -1.0f });
        const int row = RowOf(*car);
        // At row 5 the tested cell lies in row 3, the top row of the grid.
        if (row <= approachRow) {
            // The cell of its bottom row in its lane's column: the player's car there is hit.
            if (isPlaying && IsPlayerDot(Lookup(ColumnOf(*car), row - 2)))
                RacerPlayerIsDestroy();
            else
                UpdateGrid(*car);
        }
        if (row == passedRow)
            passed = static_cast<int>(index);
    }
    if (passed >= 0) {
        // Done after the loop, when all cars have stepped: inside it, car 0 would be placed from
        // car 4 before that car's step, and the gap would end up one row wider.
        RePositionRacerEnemy(passed);
        CountPass();
    }
}

Routine RacingManager::MoveRacerEnemies()
{
    while (isPlaying) {
        // The timer is read anew for each wait, so a switch to fast driving counts from the next
        // wait on.
        co_await WaitSeconds(racerEnemyMoveTimer);
        StepRacerEnemies();
    }
}

void RacingManager::ResetAllObj()
{
    RacingManagerBase::ResetAllObj();
    DestroyAll(racerEnemies);
    DestroyAll(listSparatorsLeft);
    DestroyAll(listSparatorsRight);
}

std::vector<std::pair<std::string, std::string>> RacingManager::DumpState() const
{
    std::vector<std::pair<std::string, std::string>> lines = RacingManagerBase::DumpState();
    std::string cars;
    for (const ObjectHandle<Object>& handle : racerEnemies) {
        const Object* car = handle.Get();
        if (car == nullptr)
            continue;
        if (!cars.empty())
            cars += ' ';
        cars += std::to_string(ColumnOf(*car)) + "," + std::to_string(RowOf(*car));
    }
    lines.emplace_back("racerEnemies", cars.empty() ? "none" : cars);
    return lines;
}

} // namespace pixelora
