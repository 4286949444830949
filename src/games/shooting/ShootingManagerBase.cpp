/*
 * Runs the life of a shooting game: StartGame builds the mass, starts the descent routine and
 * places the gun, and the descent goes on until a dot stands in lossRow and PlayerIsDestroy ends
 * the life. A dot's place is kept twice, on the board and in its position, so a move must change
 * both. Shots in flight are held in a separate list of handles and can delay the descent. The
 * derived games hook in through the virtual methods, and button commands wait in the gun until its
 * next update.
 */
#include "games/shooting/ShootingManagerBase.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/common/GameFinish.h"
#include "games/common/GameScore.h"
#include "games/common/LevelSpeedRise.h"
#include "games/common/LostLife.h"
#include "games/shooting/ShootingGun.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "games/common/StateText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace pixelora {

namespace {

constexpr Vector2 gunStart { 4.0f, 0.0f };
constexpr float explosionTime { 1.2f };
// The first row of the mass and the rows that step down.
constexpr int topRow { ShootingManagerBase::gridHeight - 1 };
// Row 2 steps into lossRow, which ends the life, so no lower row has to move.
constexpr int lowestRowThatSteps { 2 };

} // namespace

// The set-up is moved from last: scoreOneLine is declared before it and still reads the argument.
// The rules are kept by reference and must outlive the manager.
ShootingManagerBase::ShootingManagerBase(const ShootingRules& gameRules, std::shared_ptr<const ShootingSetup> gameSetup)
    : GameManagerBase(std::string(gameRules.managerClass))
    , scoreOneLine(gameSetup->scoreOneLine)
    , rules(gameRules)
    , setup(std::move(gameSetup))
{
}

void ShootingManagerBase::StartGame()
{
    GUIManager& gui = GUIManager::Instance();
    gui.BoyAction();
    AudioManager::Instance().GameStart();
    isPlaying = true;
    ShowGoal();
    gui.ChangeStatePlayerHealth(true);
    gui.UpdatePlayerHealth(playerHealth);
    GenerateMapLevel(SaveManager::level);
    MoveGridDown();
    SpawnPlayer();
    BeginLife();
}

void ShootingManagerBase::ShowGoal()
{
    GUIManager& gui = GUIManager::Instance();
    // At top speed only the text changes; CountTowardsGoal still counts and starts over.
    if (SaveManager::speed >= LevelSpeedRise::topSpeed)
        gui.UpdateStatusGame("E n d l e s s", "");
    else
        gui.UpdateStatusGame("g o a l", std::to_string(goalCount) + "/" + std::to_string(rules.goal));
}

void ShootingManagerBase::CountTowardsGoal()
{
    goalCount += 1;
    // With a goal of 10, the tenth call sets the count to 0 and raises the speed. ShowGoal comes
    // after both, so it shows 0/10 or the endless text.
    if (goalCount >= rules.goal) {
        goalCount = 0;
        UpgradeSpeed();
    }
    ShowGoal();
}

// The high score is reached through the rules' pointer, which must be set although it defaults to
// null.
void ShootingManagerBase::AddScore(int points) { GameScore::Add(currentScore, points, *rules.highScore); }

void ShootingManagerBase::UpgradeSpeed() { LevelSpeedRise::RaiseSpeed(RiseCelebration::BoyActionAndJingle); }

void ShootingManagerBase::GenerateMapLevel(int level)
{
    // Level 1 gives no rows and level 3 gives rows 19 and 18: one row fewer than the level.
    for (int row = topRow; row > gridHeight - level; --row)
        GenerateRow(Random::Range(rules.fewestDotsInRow, rules.mostDotsInRowExcluded), row);
}

void ShootingManagerBase::GenerateRow(int countRow, int height)
{
    // The game hears the number asked for, which equals the number made only while countRow is at
    // most gridWidth.
    CountNewDots(countRow);
    std::array<int, gridWidth> columns {};
    for (int column = 0; column < gridWidth; ++column)
        columns[static_cast<std::size_t>(column)] = column;
    int remaining = gridWidth;
    for (int dot = 0; dot < countRow && remaining > 0; ++dot) {
        // Draws without repeats: if index 3 is drawn first, column 3 is used and 9 takes its
        // place, then the next draw is from the first nine entries. No cell of the row is given
        // two dots.
        const int index = Random::Range(0, remaining);
        const int column = columns[static_cast<std::size_t>(index)];
        // The taken column leaves the list; the last one fills its place.
        columns[static_cast<std::size_t>(index)] = columns[static_cast<std::size_t>(remaining - 1)];
        remaining -= 1;
        AddDot({ static_cast<float>(column), static_cast<float>(height) });
    }
}

Object* ShootingManagerBase::AddDot(Vector2 cell)
{
    Object* dot = World::Current().Instantiate(*setup->dotTemplate, cell, this);
    // A new dot is on no cell yet: no search of the board for its old place.
    const Vector2 rounded = FunctionLibrary::Round(cell);
    grid.Set(static_cast<int>(rounded.x), static_cast<int>(rounded.y), dot);
    return dot;
}

bool ShootingManagerBase::CheckInsideGrid(Vector2 position)
{
    // Rounded before the test, so x = 9.4 is inside as column 9 and 9.6 is outside as column 10.
    const Vector2 cell = FunctionLibrary::Round(position);
    return cell.x >= 0.0f && cell.x < gridWidth && cell.y >= 0.0f && cell.y < gridHeight;
}

bool ShootingManagerBase::GridAvaibleToMoveDown() const
{
    // A shot in row 10 under a dot in row 11 holds the mass back, as the two could otherwise swap
    // rows without meeting. Handles whose shot is gone are skipped, and with no shots the answer
    // is true.
    return std::none_of(listBulletClone.begin(), listBulletClone.end(), [this](const ObjectHandle<Object>& bullet) {
        return bullet && Lookup(bullet->LocalPosition() + Vector2 { 0.0f, 1.0f }) != nullptr;
    });
}

Routine ShootingManagerBase::MoveGridDownProcess()
{
    for (;;) {
        // The time is read through the pointer on each pass, so a speed rise counts from the next
        // wait on.
        co_await WaitSeconds(*rules.descentStepTime);
        // One frame at a time: a dot never steps down past a shot about to meet it.
        while (!DescentMayStep())
            co_await WaitSeconds(SaveManager::bulletPlayerRateMoveTimer / 10.0f);
        // Tested after the waits, as the game may have ended during them.
        if (!isPlaying)
            co_return;
        StepGridDown();
        CheckWarningCollisionvsPlayer();
        if (IsAnyDotInRow(lossRow)) {
            // This call stops all routines of the manager, this one included, so nothing but the
            // return may follow it.
            PlayerIsDestroy();
            co_return;
        }
    }
}

void ShootingManagerBase::MoveGridDown() { StartRoutine(MoveGridDownProcess()); }

void ShootingManagerBase::StepGridDown()
{
    // From the bottom up, so each row moves into one just emptied: row 2 to 1, then 3 to 2. From
    // the top down, row 19 would land on row 18 before that had moved. The loop leaves the top row
    // empty for the new dots.
    for (int y = lowestRowThatSteps; y <= topRow; ++y)
        MoveRowDown(y);
    GenerateRow(Random::Range(rules.fewestDotsInRow, rules.mostDotsInRowExcluded), topRow);
}

void ShootingManagerBase::MoveRowDown(int y) { MoveRow(y, -1); }

void ShootingManagerBase::MoveRow(int y, int rows)
{
    for (int x = 0; x < gridWidth; ++x) {
        Object* dot = grid.Get(x, y);
        if (dot == nullptr)
            continue;
        // The cell is emptied before the dot is entered in its new row, so the board does not hold
        // it twice. The target row must be on the board, and a dot already there would lose its
        // entry.
        grid.ClearCell(x, y);
        dot->Translate({ 0.0f, static_cast<float>(rows) });
        grid.Set(x, y + rows, dot);
    }
}

bool ShootingManagerBase::IsAnyDotInRow(int y) const
{
    for (int x = 0; x < gridWidth; ++x) {
        if (grid.Get(x, y) != nullptr)
            return true;
    }
    return false;
}

void ShootingManagerBase::CheckWarningCollisionvsPlayer()
{
    // Only row 4 itself counts: dots in row 3 with row 4 empty give no warning.
    if (IsAnyDotInRow(warningRow))
        GUIManager::Instance().BoyAction();
}

void ShootingManagerBase::SpawnPlayer()
{
    Object* gun = World::Current().Instantiate(*setup->gunTemplate, gunStart, this);
    player = gun->Handle<ShootingGun>();
}

ShootingGun* ShootingManagerBase::Player() const { return player.Get(); }

void ShootingManagerBase::RemoveBullet(const Object& bullet)
{
    // Entries whose shot no longer exists are dropped along with the one asked for.
    std::erase_if(listBulletClone, [&bullet](const ObjectHandle<Object>& entry) {
        return !entry || entry.Get() == &bullet;
    });
}

void ShootingManagerBase::DestroyBullet(Object& bullet)
{
    RemoveBullet(bullet);
    World::Current().Destroy(&bullet);
}

int ShootingManagerBase::DotCount() const
{
    // Counts the board and not the children, so shots launched by LaunchShot are left out until a
    // game enters them there.
    int count = 0;
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x)
            count += grid.Get(x, y) != nullptr ? 1 : 0;
    }
    return count;
}

void ShootingManagerBase::PlayerIsDestroy()
{
    isPlaying = false;
    // The descent and the game's own routines; shots in flight run their own and fly on.
    StopAllRoutines();
    // The effect needs the gun's position, so it comes before the gun is destroyed. It also starts
    // a routine that removes the explosion, so it must come after StopAllRoutines.
    if (ShootingGun* gun = player.Get()) {
        ShowDestroyEffect(*gun);
        World::Current().Destroy(gun);
    }
    player.Reset();
    AudioManager::Instance().PlayExpolosionPLayer();
    // Started after StopAllRoutines, which would otherwise end it as well. It works on this
    // manager's own playerHealth through the pointer.
    StartRoutine(LostLife::Process(this,
        { .wait = destroyWait,
            .playerHealth = &playerHealth,
            .afterWait = {},
            .afterLifeTaken = {},
            .resetAllObj =
                [this] {
                    // Score and the count towards the goal carry over to the next life.
                    const int count = goalCount;
                    // The reset sets goalCount to 0, so the count is saved before and put back
                    // after; levelMultiScore does fall back to 1.
                    ResetGameData();
                    goalCount = count;
                } }));
}

void ShootingManagerBase::ShowDestroyEffect(const Object& gun)
{
    // A gun at the edge gets its explosion in the nearest column the set-up allows.
    const float column = std::clamp(FunctionLibrary::Round(gun.LocalPosition().x), ShootingSetup::explosionFirstColumn,
        ShootingSetup::explosionLastColumn);
    Object* explosion = World::Current().Instantiate(*setup->explosionTemplate, { column, ShootingSetup::explosionRow }, this);
    // A handle is captured, not a pointer, because the explosion may be gone before the delay has
    // passed.
    StartRoutine(FunctionLibrary::CallWithDelay(
        [explosionHandle = explosion->Handle()] { World::Current().Destroy(explosionHandle.Get()); }, explosionTime));
}

void ShootingManagerBase::ClearDots()
{
    World& world = World::Current();
    // The cells hold the only pointers used here, so the dots are destroyed before the board is
    // emptied. Shots not entered on the board stay.
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x)
            world.Destroy(grid.Get(x, y));
    }
    grid.ClearAll();
}

void ShootingManagerBase::ResetGameData()
{
    // Every loose dot of the game goes: the mass, the shots and the enemy bullet, also a dot the
    // board lost track of (one pushed onto a taken cell as the mass reached the gun).
    World& world = World::Current();
    for (const std::unique_ptr<Object>& child : Children()) {
        if (child->IsDot())
            world.Destroy(child.get());
    }
    grid.ClearAll();
    listBulletClone.clear();
    world.Destroy(player.Get());
    player.Reset();
    // Score and health are not touched here: they outlast a life, and FinishGame hands both to
    // GameFinish.
    goalCount = 0;
    levelMultiScore = 1;
}

void ShootingManagerBase::FinishGame(float)
{
    // Cleared first, so that a descent still waiting ends at its next check and does not step the
    // mass again.
    isPlaying = false;
    GameFinish::Run(*this,
        { .currentScore = &currentScore, .playerHealth = &playerHealth, .startHealth = startHealth,
            .resetAllObj = [this] { ResetGameData(); } });
}

void ShootingManagerBase::Command(GunMoveStatus status)
{
    // The status stays set until an end command or a key release returns it to Idle, so one
    // StartFire keeps the gun firing while the button is held.
    if (ShootingGun* gun = player.Get())
        gun->moveStatus = status;
}

void ShootingManagerBase::Command(GunFireStatus status)
{
    if (ShootingGun* gun = player.Get())
        gun->fireStatus = status;
}

void ShootingManagerBase::StartMoveRight() { Command(GunMoveStatus::MoveRight); }
void ShootingManagerBase::StartMoveLeft() { Command(GunMoveStatus::MoveLeft); }
void ShootingManagerBase::EndMove() { Command(GunMoveStatus::EndMoveHorizontal); }
void ShootingManagerBase::StartFire() { Command(GunFireStatus::StartFire); }
void ShootingManagerBase::EndFire() { Command(GunFireStatus::EndFire); }

const OperationTable& ShootingManagerBase::Operations() const
{
    using Op = GameOperation;
    // Built on the first call and then shared by the managers of both games, so it holds member
    // pointers and no object.
    static const OperationTable table = OperationTable::Of<ShootingManagerBase>({
        { Op::StartMoveRight, &ShootingManagerBase::StartMoveRight },
        { Op::StartMoveLeft, &ShootingManagerBase::StartMoveLeft },
        { Op::EndMove, &ShootingManagerBase::EndMove },
        { Op::StartFire, &ShootingManagerBase::StartFire },
        { Op::EndFire, &ShootingManagerBase::EndFire },
    });
    return table;
}

std::vector<std::pair<std::string, std::string>> ShootingManagerBase::DumpState() const
{
    std::vector<std::pair<std::string, std::string>> lines {
        { "currentScore", std::to_string(currentScore) },
        { "playerHealth", std::to_string(playerHealth) },
        { "isPlaying", isPlaying ? "true" : "false" },
        { "levelMultiScore", std::to_string(levelMultiScore) },
        { std::string(rules.goalCountName), std::to_string(goalCount) },
    };
    // Without a gun the same lines are still written, with "none" and "Idle", so the dump keeps
    // its shape between lives.
    const ShootingGun* gun = player.Get();
    lines.emplace_back("gun", gun != nullptr ? std::to_string(gun->Column()) : "none");
    lines.emplace_back("moveStatus", std::string(ToString(gun != nullptr ? gun->moveStatus : GunMoveStatus::Idle)));
    lines.emplace_back("fireStatus", std::string(ToString(gun != nullptr ? gun->fireStatus : GunFireStatus::Idle)));
    std::string bullets;
    for (const ObjectHandle<Object>& bullet : listBulletClone) {
        if (!bullet)
            continue;
        if (!bullets.empty())
            bullets += ' ';
        bullets += StateText::Cell(bullet->LocalPosition());
    }
    lines.emplace_back("bullets", bullets.empty() ? "none" : bullets);
    lines.emplace_back("dots", std::to_string(DotCount()));
    AddDumpState(lines);
    return lines;
}

} // namespace pixelora
