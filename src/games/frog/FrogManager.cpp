/*
 * Runs the frog game: it spawns the frog, the river side and the lanes, keeps the grid that hits
 * are read from, and decides what follows an arrival or a hit. Crocodiles report each dot's step
 * and frogs report their own crossing, but the frog in play is not entered in the grid. A hit
 * starts the shared lost-life routine, and the tenth arrival raises the level. Code that clears
 * the field sets continuePlay first, because ResetAllObj reads it to keep or remove the crossed
 * frogs.
 */
#include "games/frog/FrogManager.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/common/GameFinish.h"
#include "games/common/GameRestart.h"
#include "games/common/GameScore.h"
#include "games/common/LevelSpeedRise.h"
#include "games/common/LostLife.h"
#include "games/frog/Crocodile.h"
#include "games/frog/FrogPlayer.h"
#include "games/frog/FrogSetup.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "games/common/StateText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace pixelora {

namespace {

constexpr float destructionWait { 1.2f };
constexpr float lossEffectTime { 1.2f };

// Draws one entry of a set and takes it out, so no entry comes twice.
int TakeAtRandom(std::vector<int>& unused)
{
    // The set must not be empty, since there would be no entry to take; both uses in the lane
    // filling test for that first.
    const std::size_t index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(unused.size())));
    const int taken = unused[index];
    unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

// Gives the numbers 0 to count - 1, so a count of 3 yields 0, 1 and 2, and a count of 0 an empty
// set.
std::vector<int> AllUpTo(std::size_t count)
{
    std::vector<int> all(count);
    for (std::size_t index = 0; index < count; ++index)
        all[index] = static_cast<int>(index);
    return all;
}

} // namespace

// scoreBreak1Brick is declared before setup and so is read before the pointer is moved away;
// swapping the two members in the class would read through an emptied pointer.
FrogManager::FrogManager(std::shared_ptr<const FrogSetup> gameSetup)
    : GameManagerBase("FrogManager")
    , scoreBreak1Brick(gameSetup->scoreBreak1Brick)
    , setup(std::move(gameSetup))
{
}

// Only spawns and shows, clearing nothing, so objects of an earlier round must be gone before it
// runs again or they would stand beside the new ones.
void FrogManager::StartGame()
{
    GUIManager& gui = GUIManager::Instance();
    gui.BoyAction();
    AudioManager::Instance().GameStart();
    ShowGoal();
    gui.ChangeStatePlayerHealth(true);
    gui.UpdatePlayerHealth(healthPlayer);
    SpawnPlayer();
    SpawnRiverSide();
    SpawnCrocodiles();
}

void FrogManager::ShowGoal()
{
    GUIManager::Instance().UpdateStatusGame("g o a l", std::to_string(acrossNumber) + "/" + std::to_string(goal));
}

// Worked out from the saved level at each call, so it follows a level change at once.
int FrogManager::FarBankRow() const { return FrogLevelLayout::OfLevel(SaveManager::level).farBankRow; }

FrogPlayer* FrogManager::Frog() const { return frogPlayer.Get(); }

void FrogManager::SpawnPlayer()
{
    auto* frog = static_cast<FrogPlayer*>(World::Current().Instantiate(*setup->frogTemplate, frogStart, this));
    frogPlayer = frog->Handle<FrogPlayer>();
    frog->PlayAnimation();
}

void FrogManager::SpawnRiverSide()
{
    const auto index = static_cast<std::size_t>(FrogLevelLayout::RiverSideIndex(SaveManager::level));
    riverSide = World::Current().Instantiate(*setup->riverSideTemplates[index], {}, this)->Handle();
}

void FrogManager::SpawnCrocodiles()
{
    // Must come before the lanes are spawned: a crocodile's routine ends as soon as it finds this
    // false, and a hit leaves it false.
    moveCrocodile = true;
    const FrogLevelLayout layout = FrogLevelLayout::OfLevel(SaveManager::level);
    SpawnCrocodiles(layout.oneCrocodile, layout.twoCrocodile, layout.threeCrocodile, layout.lanes);
}

void FrogManager::SpawnCrocodiles(int oneCrocodile, int twoCrocodile, int threeCrocodile, int crocodileNo)
{
    // At level 1 the counts are 3, 1 and 0 for 4 lanes: the first three lanes drawn get
    // one-crocodile templates and the last gets a two-crocodile one. Which rows these are changes
    // with each draw.
    std::array<int, 3> lanesToPlace { oneCrocodile, twoCrocodile, threeCrocodile };
    std::array<std::vector<int>, 3> unusedTemplates;
    for (std::size_t kind = 0; kind < unusedTemplates.size(); ++kind)
        unusedTemplates[kind] = AllUpTo(setup->crocodileTemplates[kind].size());
    // The clamp keeps a negative count from turning into a huge unsigned size.
    std::vector<int> unfilledLanes = AllUpTo(static_cast<std::size_t>(std::clamp(crocodileNo, 0, gridHeight)));

    while (!unfilledLanes.empty()) {
        const int lane = TakeAtRandom(unfilledLanes);
        // Direction depends on the lane number alone, so neighbouring lanes always drift against
        // each other: lane 0 left, lane 1 right.
        const Vector2 direction { lane % 2 == 0 ? -1.0f : 1.0f, 0.0f };
        const auto kind = static_cast<std::size_t>(
            std::find_if(lanesToPlace.begin(), lanesToPlace.end(), [](int left) { return left > 0; }) - lanesToPlace.begin());
        // Counts used up, or a list with no template left: the lane stays empty.
        if (kind == lanesToPlace.size() || unusedTemplates[kind].empty())
            continue;
        lanesToPlace[kind] -= 1;
        const int number = TakeAtRandom(unusedTemplates[kind]);
        auto* crocodile = static_cast<Crocodile*>(World::Current().Instantiate(
            *setup->crocodileTemplates[kind][static_cast<std::size_t>(number)],
            { 0.0f, static_cast<float>(FrogLevelLayout::LaneRow(lane)) }, this));
        listCrocodile.push_back(crocodile->Handle<Crocodile>());
        crocodile->Move(direction);
    }
}

void FrogManager::UpdateGridAfterStep(Object& dot, Vector2 from)
{
    const Vector2 before = FunctionLibrary::Round(from);
    const int beforeX = static_cast<int>(before.x);
    const int beforeY = static_cast<int>(before.y);
    // Clears the old cell only if this dot still holds it. With dots on columns 3 and 4 going
    // right, the first may take cell 4 before the second leaves; clearing it then would erase the
    // first.
    if (grid.Get(beforeX, beforeY) == &dot)
        grid.ClearCell(beforeX, beforeY);
    const Vector2 cell = FunctionLibrary::Round(dot.WorldPosition());
    grid.Set(static_cast<int>(cell.x), static_cast<int>(cell.y), &dot);
}

bool FrogManager::CheckFrogCollisionVsCrocodile() const
{
    const FrogPlayer* frog = frogPlayer.Get();
    // The frog in play is not in the grid, so any occupant found is something else and counts as a
    // hit. Dots are entered by world position but the frog is looked up by local position, so the
    // two agree only while the manager has no offset.
    return frog != nullptr && grid.Lookup(frog->LocalPosition()) != nullptr;
}

// Only stores the command; the frog acts on it in its own update, so a second press before then
// replaces the first.
void FrogManager::StartMove(FrogMoveStatus status)
{
    if (FrogPlayer* frog = frogPlayer.Get())
        frog->frogMoveStatus = status;
}

void FrogManager::StartMoveRight() { StartMove(FrogMoveStatus::MoveRight); }
void FrogManager::StartMoveLeft() { StartMove(FrogMoveStatus::MoveLeft); }
void FrogManager::StartMoveUp() { StartMove(FrogMoveStatus::MoveUp); }
void FrogManager::StartMoveDown() { StartMove(FrogMoveStatus::MoveDown); }

void FrogManager::UpdateListFrogPlayer(FrogPlayer& frog)
{
    // The frog on the bank is no longer the frog in play: a reset from here (the tenth frog)
    // removes it once, as an arrived frog.
    if (frogPlayer.Get() == &frog)
        frogPlayer.Reset();
    listFrogPlayer.push_back(frog.Handle<FrogPlayer>());
    // Scored before a possible level rise, so the tenth frog still earns the points of the level
    // it crossed.
    UpdateScore();
    acrossNumber += 1;
    ShowGoal();
    // The list, not acrossNumber, decides the win. On the tenth arrival LevelSpeedUp destroys the
    // very frog that is calling, so nothing after this may use it.
    if (static_cast<int>(listFrogPlayer.size()) >= goal)
        LevelSpeedUp();
    else
        SpawnPlayer();
}

void FrogManager::UpdateScore()
{
    // With scoreBreak1Brick at 50 the last two terms cancel: level 1 and speed 1 give 50 points,
    // level 3 and speed 2 give 125.
    GameScore::Add(currentScore, 25 * (SaveManager::level + SaveManager::speed) + scoreBreak1Brick - 50,
        SaveManager::highScoreFrog);
}

void FrogManager::LevelSpeedUp()
{
    // Cleared before the reset so that the ten crossed frogs go too and the next level starts with
    // an empty bank.
    continuePlay = false;
    ResetAllObj();
    GameRestart::AfterWinPicture(*this);
    LevelSpeedRise::RaiseLevelWrappingToSpeed(RiseCelebration::BoyActionAndJingle);
    acrossNumber = 0;
    ShowGoal();
}

void FrogManager::FrogCollisionVsCrocodile()
{
    FrogPlayer* frog = frogPlayer.Get();
    if (frog == nullptr)
        return;
    AudioManager::Instance().PlayExpolosionPLayer();
    // The position is read here because the frog is destroyed on the next line.
    ShowDestroyFrogEffect(frog->LocalPosition());
    World::Current().Destroy(frog);
    // Dropping the handle makes further collision tests fail, so the other dots of the same step
    // cannot take a second life.
    frogPlayer.Reset();
    StartRoutine(LostLife::Process(this,
        { .wait = destructionWait,
            .playerHealth = &healthPlayer,
            .afterWait = {},
            .afterLifeTaken = {},
            .resetAllObj =
                [this] {
                    // After a lost life the crossed frogs stay and still count towards the goal.
                    continuePlay = true;
                    ResetAllObj();
                } }));
    // Ends each lane's routine at its next check, so the crocodiles stand still until
    // SpawnCrocodiles starts new ones.
    moveCrocodile = false;
}

void FrogManager::ShowDestroyFrogEffect(Vector2 position)
{
    Vector2 cell = FunctionLibrary::Round(position);
    // Only the column is limited; the row stays the one where the frog was hit.
    cell.x = std::clamp(cell.x, static_cast<float>(FrogSetup::effectFirstColumn), static_cast<float>(FrogSetup::effectLastColumn));
    Object* effect = World::Current().Instantiate(*setup->lossEffectTemplate, cell, this);
    // ResetAllObj does not touch the effect, so this delayed call is what removes it.
    StartRoutine(FunctionLibrary::CallWithDelay(
        [effectHandle = effect->Handle()] { World::Current().Destroy(effectHandle.Get()); }, lossEffectTime));
}

void FrogManager::ResetAllObj()
{
    World& world = World::Current();
    world.Destroy(frogPlayer.Get());
    frogPlayer.Reset();
    world.Destroy(riverSide.Get());
    riverSide.Reset();
    for (const ObjectHandle<Crocodile>& crocodile : listCrocodile)
        world.Destroy(crocodile.Get());
    listCrocodile.clear();
    // Wipes crossed frogs from the grid as well, so those that stay are entered again below;
    // without that a later frog could land on them unharmed.
    grid.ClearAll();
    if (!continuePlay) {
        for (const ObjectHandle<FrogPlayer>& frog : listFrogPlayer)
            world.Destroy(frog.Get());
        listFrogPlayer.clear();
        return;
    }
    for (const ObjectHandle<FrogPlayer>& frog : listFrogPlayer) {
        if (FrogPlayer* arrived = frog.Get())
            UpdateGrid(*arrived);
    }
}

// The delay is ignored. Clearing continuePlay first makes the reset handed to GameFinish remove
// the crossed frogs too.
void FrogManager::FinishGame(float)
{
    continuePlay = false;
    acrossNumber = 0;
    GameFinish::Run(*this,
        { .currentScore = &currentScore, .playerHealth = &healthPlayer, .resetAllObj = [this] { ResetAllObj(); } });
}

const OperationTable& FrogManager::Operations() const
{
    using Op = GameOperation;
    // Built on the first call and shared by later ones.
    static const OperationTable table = OperationTable::Of<FrogManager>({
        { Op::StartMoveRight, &FrogManager::StartMoveRight },
        { Op::StartMoveLeft, &FrogManager::StartMoveLeft },
        { Op::StartMoveUp, &FrogManager::StartMoveUp },
        { Op::StartMoveDown, &FrogManager::StartMoveDown },
    });
    return table;
}

std::vector<std::pair<std::string, std::string>> FrogManager::DumpState() const
{
    std::vector<std::pair<std::string, std::string>> lines {
        { "currentScore", std::to_string(currentScore) },
        { "healthPlayer", std::to_string(healthPlayer) },
        { "acrossNumber", std::to_string(acrossNumber) },
        { "farBankRow", std::to_string(FarBankRow()) },
        { "moveCrocodile", moveCrocodile ? "true" : "false" },
        { "continuePlay", continuePlay ? "true" : "false" },
    };
    const FrogPlayer* frog = frogPlayer.Get();
    lines.emplace_back("frog", frog != nullptr ? StateText::Cell(frog->LocalPosition()) : "none");
    lines.emplace_back("frogMoveStatus", std::string(ToString(frog != nullptr ? frog->frogMoveStatus : FrogMoveStatus::Idle)));
    std::string arrived;
    for (const ObjectHandle<FrogPlayer>& handle : listFrogPlayer) {
        if (const FrogPlayer* across = handle.Get())
            arrived += (arrived.empty() ? "" : " ") + StateText::Cell(across->LocalPosition());
    }
    lines.emplace_back("arrivedFrogs", arrived.empty() ? "none" : arrived);
    // Each lane as it stands in the grid, bottom lane first: its direction and its ten cells.
    std::vector<const Crocodile*> lanes;
    for (const ObjectHandle<Crocodile>& handle : listCrocodile) {
        if (const Crocodile* crocodile = handle.Get())
            lanes.push_back(crocodile);
    }
    // Lanes were filled in random order, so the list has to be sorted by row to read from the
    // bottom up.
    std::sort(lanes.begin(), lanes.end(),
        [](const Crocodile* a, const Crocodile* b) { return a->LocalPosition().y < b->LocalPosition().y; });
    for (const Crocodile* crocodile : lanes) {
        const int row = static_cast<int>(FunctionLibrary::Round(crocodile->LocalPosition().y));
        std::string cells(static_cast<std::size_t>(gridWidth), '.');
        for (int column = 0; column < gridWidth; ++column) {
            const Object* occupant = grid.Get(column, row);
            // The parent test counts only dots of this lane's own group. Lane 1, for example, lies
            // on row 4 and drifts right, so its line is named lane4 and begins with "right".
            if (occupant != nullptr && occupant->Parent() == crocodile)
                cells[static_cast<std::size_t>(column)] = '#';
        }
        lines.emplace_back("lane" + std::to_string(row), std::string(crocodile->Direction().x < 0 ? "left " : "right ") + cells);
    }
    return lines;
}

} // namespace pixelora
