/*
 * Makes shots stick to the mass and clears the rows they fill. Shoot launches a shot, the validity
 * checks tell whether it may stand in a cell, and CheckFullRow starts a routine for the row it
 * stuck in. That routine hides the row pair by pair, destroys its dots, lifts the rows below and
 * scores. While it runs, isClearingRow holds back new shots and the descent.
 */
#include "games/shooting/SupplementShootingManager.h"

#include "audio/AudioManager.h"
#include "core/World.h"
#include "games/shooting/BulletSupplementShooting.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

constexpr int pairsInRow { ShootingManagerBase::gridWidth / 2 };

} // namespace

SupplementShootingManager::SupplementShootingManager(std::shared_ptr<const ShootingSetup> setup)
    : ShootingManagerBase(shootingRules, std::move(setup))
{
}

bool SupplementShootingManager::Shoot(Vector2 cell)
{
    // The shot's first step would already stick, below the gun's top.
    if (Lookup(cell + Vector2 { 0.0f, 1.0f }) != nullptr || isClearingRow)
        return false;
    LaunchShot<BulletSupplementShooting>(cell);
    AudioManager::Instance().PlayMove();
    return true;
}

bool SupplementShootingManager::CheckIsOverlapOtherMino(const Object& shot) const
{
    const Object* occupant = Lookup(shot.LocalPosition());
    return occupant != nullptr && occupant != &shot;
}

bool SupplementShootingManager::CheckIsValidPosition(const Object& shot) const
{
    // The order matters: the board is looked up only for a cell inside the grid.
    return CheckInsideGrid(shot.LocalPosition()) && !CheckIsOverlapOtherMino(shot);
}

bool SupplementShootingManager::IsFullRowAt(int y) const
{
    for (int x = 0; x < gridWidth; ++x) {
        if (grid.Get(x, y) == nullptr)
            return false;
    }
    return true;
}

void SupplementShootingManager::GetMinoInFullRow(int y)
{
    // The row must be full, as each cell is used without a null check.
    listMinoFullRow.clear();
    for (int x = 0; x < gridWidth; ++x)
        listMinoFullRow.push_back(grid.Get(x, y)->Handle());
}

// The handle is kept so that ResetGameData can stop the routine midway.
void SupplementShootingManager::CheckFullRow(int y) { clearing = StartRoutine(CheckFullRowProcess(y)); }

Routine SupplementShootingManager::CheckFullRowProcess(int y)
{
    if (IsFullRowAt(y)) {
        AudioManager::Instance().PlayLineClear();
        GetMinoInFullRow(y);
        // For a full row 0 this is -1, and MoveAllRowsUp then moves nothing.
        _y = y - 1;
        numberOfRowsIsCleard = 1;
    }
    if (numberOfRowsIsCleard == 0)
        co_return;
    isClearingRow = true;
    // From the middle outwards: columns 4 and 5 first, 0 and 9 last.
    for (int pair = 0; pair < pairsInRow; ++pair) {
        for (const std::size_t index : { static_cast<std::size_t>(pairsInRow - 1 - pair), static_cast<std::size_t>(pairsInRow + pair) }) {
            // The dots are only hidden here; they are destroyed together once the last pair has
            // had its step.
            if (Object* dot = listMinoFullRow[index].Get())
                dot->SetActive(false);
        }
        co_await WaitSeconds(clearingStepTime);
    }
    for (const ObjectHandle<Object>& dot : listMinoFullRow)
        World::Current().Destroy(dot.Get());
    listMinoFullRow.clear();
    MoveAllRowsUp(_y);
    _y = 0;
    isClearingRow = false;
    UpdateScore();
}

void SupplementShootingManager::MoveAllRowsUp(int y)
{
    // The highest row goes first, so each row moves into one already vacated. With _y at 14, row
    // 14 moves to 15, then 13 to 14, down to 0 to 1.
    for (int row = y; row >= 0; --row)
        MoveRowUp(row);
}

void SupplementShootingManager::UpdateScore()
{
    if (numberOfRowsIsCleard != 1)
        return;
    CountTowardsGoal();
    const int level = SaveManager::level;
    const int speed = SaveManager::speed;
    // The first level - 1 rows of a life carry the level bonus.
    if (levelMultiScore < level) {
        // At level 3 and speed 2 this adds scoreOneLine + 75, against scoreOneLine + 25 without
        // the bonus.
        AddScore(scoreOneLine + 25 * (level + speed) - 50);
        levelMultiScore += 1;
    } else {
        AddScore(scoreOneLine + 25 * speed - 25);
    }
    // Left at 1, it would let the next check of a row that is not full go on with an empty dot
    // list.
    numberOfRowsIsCleard = 0;
}

void SupplementShootingManager::ResetGameData()
{
    // A clearing cut short would lift rows of the next board.
    StopRoutine(clearing);
    ShootingManagerBase::ResetGameData();
    // The stopped routine no longer reaches its own clean-up, so its state is reset here;
    // isClearingRow left set would keep blocking shots.
    listMinoFullRow.clear();
    numberOfRowsIsCleard = 0;
    isClearingRow = false;
    _y = 0;
}

void SupplementShootingManager::AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("isClearingRow", isClearingRow ? "true" : "false");
}

} // namespace pixelora
