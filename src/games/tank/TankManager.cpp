/*
 * Runs a tank match: it spawns the player and the enemy waves, judges moves and bullet hits, and
 * leads through the boss fight, lost lives and the level rise. One grid gives the tank dot on a
 * cell, another the bullet, and arrayTankPos the tank centres by slot; a tank's move is tested
 * against the first and last before it is entered. A deadly hit removes the tank, then may
 * schedule a replacement, start the boss fight or begin a delayed restart. ResetGameData empties
 * the board between stages, so counters needed afterwards have to be saved before it.
 */
#include "games/tank/TankManager.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/common/GameFinish.h"
#include "games/common/GameRestart.h"
#include "games/common/GameScore.h"
#include "games/common/LevelSpeedRise.h"
#include "games/common/LostLife.h"
#include "games/tank/BulletTankEnemyController.h"
#include "games/tank/BulletTankPlayerController.h"
#include "games/tank/TankBullet.h"
#include "games/tank/TankEnemyBossController.h"
#include "games/tank/TankEnemyController.h"
#include "games/tank/TankPlayerController.h"
#include "games/tank/TankPlayerHorizontalController.h"
#include "games/tank/TankSetup.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "games/common/StateText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace pixelora {

namespace {

constexpr float destructionWait { 1.2f };
constexpr float tankExplosionTime { 1.2f };
constexpr float bossExplosionTime { 1.5f };
// As long as bossExplosionTime, because LevelSpeedUp destroys explosions still on the board; a
// shorter delay would cut the boss's off.
constexpr float levelSpeedUpDelay { 1.5f };
constexpr float respawnDelay { 2.0f };
// A spawn needs more room than a move: with another centre 3 columns away in the same row, a spawn
// point is refused but a step to it is allowed.
constexpr int spawnDistance { 3 };
constexpr int moveDistance { 2 };

// Both null checks count: without the one on tank, an absent tank would match a dot that has no
// parent.
bool BelongsTo(const Object* dot, const Object* tank) { return tank != nullptr && dot != nullptr && dot->Parent() == tank; }

} // namespace

// gameSetup must not be null. Members are initialised in the order of their declaration, so setup
// has to be declared after the three values, or they would be read from a pointer already moved
// away.
TankManager::TankManager(std::shared_ptr<const TankSetup> gameSetup)
    : GameManagerBase("TankManager")
    , scoreDestroy1Tank(gameSetup->scoreDestroy1Tank)
    , minBulletSpawnTimer(gameSetup->minBulletSpawnTimer)
    , maxBulletSpawnTimer(gameSetup->maxBulletSpawnTimer)
    , setup(std::move(gameSetup))
{
    // Slots without a tank hold this position, so the distance test can read all slots without
    // asking which tanks are alive.
    arrayTankPos.fill(absentPosition);
}

TankManager::~TankManager() = default;

void TankManager::StartGame()
{
    GUIManager& gui = GUIManager::Instance();
    gui.BoyAction();
    AudioManager::Instance().GameStart();
    isFightWithBoss = false;
    moveBullet = true;
    ShowGoal();
    gui.ChangeStatePlayerHealth(true);
    gui.UpdatePlayerHealth(tankPlayerHealth);
    SpawnTankPlayer();
    // TankPlayerIsDestroyProcess leaves the kills already made in numberEnemiesIsSpawn: with a
    // goal of 50 and 48 kills, two tanks are asked for here.
    SpawnEnemies(std::min(goal - numberEnemiesIsSpawn, enemySlots));
}

void TankManager::ShowGoal()
{
    GUIManager::Instance().UpdateStatusGame("g o a l", std::to_string(numberEnemiesIsDefeat) + "/" + std::to_string(goal));
}

void TankManager::SpawnTankPlayer()
{
    auto* player = static_cast<TankPlayerController*>(World::Current().Instantiate(*setup->playerTemplate, playerStart, this));
    player->Attach(*this, *setup->playerBulletTemplate);
    player->gates.ArmFirstShot();
    player->tankType = TankType::Player;
    tankPlayer = player->Handle<TankPlayerController>();
    UpdateGrid(*player);
    UpdateArrayTankPos(TankType::Player, player->LocalPosition());
}

// Each slot gets its own routine, so the delays run side by side. The count is capped at
// enemySlots, and zero or less starts none.
void TankManager::SpawnEnemies(int count)
{
    // Slot n comes n seconds after the start of the wave.
    for (int slot = 1; slot <= std::min(count, enemySlots); ++slot)
        StartRoutine(SpawnEnemyWithDelay(EnemyOfSlot(static_cast<std::size_t>(slot)), static_cast<float>(slot)));
}

Routine TankManager::SpawnEnemyWithDelay(TankType type, float delay)
{
    // Counted before the wait, so a tank still waiting to appear already counts as spawned.
    numberEnemiesIsSpawn += 1;
    co_await WaitSeconds(delay);
    SpawnEnemy(type);
}

void TankManager::SpawnEnemy(TankType type)
{
    // Each other tank keeps at most one of the six points too close (any two points lie 7 columns
    // or 8 rows apart), and there are at most four others: a free point always comes up.
    Vector2 point;
    do {
        point = SpawnPointEnemy[static_cast<std::size_t>(Random::Range(0, static_cast<int>(SpawnPointEnemy.size())))];
    } while (!CheckAvaiableDistanceToOtherTank(point, type, spawnDistance));
    auto* enemy = static_cast<TankEnemyController*>(World::Current().Instantiate(*setup->enemyTemplate, point, this));
    enemy->Attach(*this, *setup->enemyBulletTemplate);
    enemy->tankType = type;
    tankEnemies[SlotOf(type) - 1] = enemy->Handle<TankEnemyController>();
    UpdateGrid(*enemy);
    UpdateArrayTankPos(type, enemy->LocalPosition());
}

TankPlayerController* TankManager::TankPlayer() const { return tankPlayer.Get(); }
TankEnemyBossController* TankManager::TankEnemyBoss() const { return tankEnemyBoss.Get(); }
TankPlayerHorizontalController* TankManager::TankPlayerHorizontal() const { return tankPlayerHorizontal.Get(); }

TankEnemyController* TankManager::TankEnemy(TankType type) const
{
    if (type == TankType::Player)
        return nullptr;
    return tankEnemies[SlotOf(type) - 1].Get();
}

// Gives the centres of all slots but the one of type, absent tanks included. The type must have a
// slot below tankTypeCount: otherwise none is skipped and the array of four would be overrun.
std::array<Vector2, 4> TankManager::GetOthersTankPos(TankType type) const
{
    std::array<Vector2, 4> others {};
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < tankTypeCount; ++slot) {
        if (slot != SlotOf(type))
            others[next++] = arrayTankPos[slot];
    }
    return others;
}

void TankManager::UpdateArrayTankPos(TankType type, Vector2 position)
{
    if (SlotOf(type) < tankTypeCount)
        arrayTankPos[SlotOf(type)] = FunctionLibrary::Round(position);
}

// Judges a tank that already stands in its new place while the grid still shows the old one; on
// false MoveOrTurn undoes the move. The inside test goes first, so the overlap lookups stay on the
// board.
bool TankManager::CheckIsValidPosition(const Object& tank, TankType type) const
{
    return CheckIsInsideGrid(tank) && !CheckIsOverlapOtherTank(tank)
        && CheckAvaiableDistanceToOtherTank(tank.LocalPosition(), type, moveDistance);
}

// Dots are read in world coordinates, whereas bullets and tank centres use places local to the
// manager; the two agree only while the manager's own transform changes nothing.
bool TankManager::CheckIsInsideGrid(const Object& tank) const
{
    for (const auto& dot : tank.Children()) {
        const Vector2 cell = FunctionLibrary::Round(dot->WorldPosition());
        if (!grid.Contains(static_cast<int>(cell.x), static_cast<int>(cell.y)))
            return false;
    }
    return true;
}

bool TankManager::CheckIsOverlapOtherTank(const Object& tank) const
{
    for (const auto& dot : tank.Children()) {
        const Object* there = grid.Lookup(dot->WorldPosition());
        if (there != nullptr && there->Parent() != &tank)
            return true;
    }
    return false;
}

bool TankManager::CheckAvaiableDistanceToOtherTank(Vector2 position, TankType type, int distance) const
{
    const Vector2 cell = FunctionLibrary::Round(position);
    for (const Vector2 other : GetOthersTankPos(type)) {
        // For distance 2, offsets (2, 1) and (0, 2) are too close, while (2, 2) and (3, 0) pass.
        const int dx = std::abs(static_cast<int>(cell.x - other.x));
        const int dy = std::abs(static_cast<int>(cell.y - other.y));
        // The exact corners of the square are allowed: such tanks touch at most diagonally.
        const bool tooClose = dx <= distance && dy <= distance && !(dx == distance && dy == distance);
        if (tooClose)
            return false;
    }
    return true;
}

// A bullet only ever stands on one cell, so only the cell it last stood on is cleared.
void TankManager::UpdateGridBullet(TankBullet& bullet)
{
    // The cell is emptied only if it still holds this bullet; another may have been recorded there
    // since, and clearing it would hide that one from BulletAt and the bullet collision test.
    if (bullet.isRecorded && gridBullet.Lookup(bullet.recordedCell) == &bullet)
        gridBullet.Set(static_cast<int>(bullet.recordedCell.x), static_cast<int>(bullet.recordedCell.y), nullptr);
    const Vector2 cell = FunctionLibrary::Round(bullet.LocalPosition());
    gridBullet.Set(static_cast<int>(cell.x), static_cast<int>(cell.y), &bullet);
    bullet.recordedCell = cell;
    bullet.isRecorded = true;
}

TankBullet* TankManager::BulletAt(Vector2 cell) const { return gridBullet.Lookup(cell); }

bool TankManager::CheckBulletInsideGrid(Vector2 position) const
{
    const Vector2 cell = FunctionLibrary::Round(position);
    return grid.Contains(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

// Player doubles as the answer for no enemy: an empty cell, a player's dot and a boss's dot all
// give it, so a caller that must tell them apart tests the dot first.
TankType TankManager::EnemyOwning(const Object* dot) const
{
    for (std::size_t index = 0; index < tankEnemies.size(); ++index) {
        if (BelongsTo(dot, tankEnemies[index].Get()))
            return EnemyOfSlot(index + 1);
    }
    return TankType::Player;
}

void TankManager::RemoveEnemy(TankType type)
{
    ObjectHandle<TankEnemyController>& enemy = tankEnemies[SlotOf(type) - 1];
    // A destroyed tank's dots read as empty cells at once.
    World::Current().Destroy(enemy.Get());
    enemy.Reset();
    // Frees the place for others: the distance test would otherwise keep tanks away from where
    // this one stood.
    arrayTankPos[SlotOf(type)] = absentPosition;
}

// True means the bullet has met something, harmed or not; false comes only from an empty cell.
bool TankManager::BulletPlayerCollisionWithEnemy(Vector2 position)
{
    const Object* dot = grid.Lookup(position);
    if (dot == nullptr)
        return false;
    const TankType hit = EnemyOwning(dot);
    // The player's own bullets never reach the player tank; anything else stops them unharmed.
    if (hit == TankType::Player)
        return true;
    RemoveEnemy(hit);
    if (!IsCompleteSpawnEnemies())
        StartRoutine(SpawnEnemyWithDelay(hit, respawnDelay));
    AudioManager::Instance().PlayExpolosionEnemy();
    UpdateScore();
    numberEnemiesIsDefeat += 1;
    // Shown before FightWithBoss, which sets the count to zero and puts the boss's health in the
    // status display.
    ShowGoal();
    if (IsCompleteDefeateEnemies())
        FightWithBoss();
    return true;
}

bool TankManager::BulletPlayerCollisionWithEnemyBoss(Vector2 position)
{
    const Vector2 cell = FunctionLibrary::Round(position);
    const Object* dot = grid.Lookup(cell);
    if (dot == nullptr)
        return false;
    TankEnemyBossController* boss = tankEnemyBoss.Get();
    // Hits on other rows of the boss, or on dots not its own, stop the bullet without harm. With
    // no boss BelongsTo is false, so boss is not null below.
    if (cell.y != bossHitRow || !BelongsTo(dot, boss))
        return true;
    AudioManager::Instance().PlayExpolosionEnemy();
    enemyHP -= 1;
    GUIManager::Instance().UpdateStatusGame("Enemy HP", std::to_string(enemyHP));
    UpdateScore();
    if (enemyHP > 0)
        return true;
    AudioManager::Instance().PlayExpolosionPLayer();
    // Comes before Destroy, because the explosion takes its column from the boss.
    ShowDestroyTankBossEffect(*boss);
    World::Current().Destroy(boss);
    tankEnemyBoss.Reset();
    StartRoutine(FunctionLibrary::CallWithDelay([this] { LevelSpeedUp(); }, levelSpeedUpDelay));
    isFightWithBoss = false;
    moveBullet = false;
    return true;
}

// With no player tank BelongsTo is false, so the dereference below is reached only when there is
// one. The tank and its handle go at once, while the rest of the loss is left to the routine.
bool TankManager::BulletEnemyCollisionWithPlayer(Vector2 position)
{
    TankPlayerController* player = tankPlayer.Get();
    if (!BelongsTo(grid.Lookup(position), player))
        return false;
    ShowDestroyTankEffect(*player);
    World::Current().Destroy(player);
    tankPlayer.Reset();
    AudioManager::Instance().PlayExpolosionPLayer();
    StartRoutine(TankPlayerIsDestroyProcess());
    moveBullet = false;
    return true;
}

// Like the hit on the wave's player tank, but the kill count is cleared before the routine starts:
// the routine later copies it into defeatedWhenHit, so both counters come back as 0.
bool TankManager::BulletEnemyCollisionWithPlayerHorizontal(Vector2 position)
{
    TankPlayerHorizontalController* horizontal = tankPlayerHorizontal.Get();
    if (!BelongsTo(grid.Lookup(position), horizontal))
        return false;
    ShowDestroyTankEffect(*horizontal);
    World::Current().Destroy(horizontal);
    tankPlayerHorizontal.Reset();
    AudioManager::Instance().PlayExpolosionPLayer();
    // A life lost to the boss starts the wave again from its first enemy.
    numberEnemiesIsDefeat = 0;
    isFightWithBoss = false;
    moveBullet = false;
    StartRoutine(TankPlayerIsDestroyProcess());
    return true;
}

// Only reports the hit; the tank struck stays on the board unharmed.
bool TankManager::BulletEnemyCollisionWithEnemy(Vector2 position) const
{
    return EnemyOwning(grid.Lookup(position)) != TankType::Player;
}

// Removes the other bullet only; the caller gets true and has to deal with its own. The bullet's
// own record on the cell does not count as a hit.
bool TankManager::BulletCollisionWithOtherBullet(TankBullet& bullet)
{
    TankBullet* other = gridBullet.Lookup(bullet.LocalPosition());
    if (other == nullptr || other == &bullet)
        return false;
    other->Remove();
    return true;
}

void TankManager::UpdateScore()
{
    // At level 1 and speed 1 this is scoreDestroy1Tank itself; level 3 and speed 2 add 150. Each
    // hit that hurts the boss scores the same as a destroyed tank.
    const int points = scoreDestroy1Tank - 100 + 50 * (SaveManager::level + SaveManager::speed);
    GameScore::Add(currentScore, points, SaveManager::highScoreTank);
}

void TankManager::FightWithBoss()
{
    GUIManager& gui = GUIManager::Instance();
    gui.BoyAction();
    isFightWithBoss = true;
    // Each hit takes one, so level 3 with speed 2 needs five hits. ResetGameData leaves this value
    // alone.
    enemyHP = SaveManager::level + SaveManager::speed;
    gui.UpdateStatusGame("Enemy HP:", std::to_string(enemyHP));
    // This removes the bullet that made the 50th kill too; its step ends without touching it.
    ResetGameData();
    World& world = World::Current();
    auto* boss = static_cast<TankEnemyBossController*>(world.Instantiate(*setup->bossTemplate, bossStart, this));
    boss->Attach(*this, *setup->enemyBulletTemplate);
    tankEnemyBoss = boss->Handle<TankEnemyBossController>();
    auto* horizontal
        = static_cast<TankPlayerHorizontalController*>(world.Instantiate(*setup->horizontalTemplate, horizontalStart, this));
    horizontal->Attach(*this, *setup->playerBulletTemplate);
    tankPlayerHorizontal = horizontal->Handle<TankPlayerHorizontalController>();
    // Both are on the board from the start, so a tank that has not moved yet can be hit.
    UpdateGrid(*boss);
    UpdateGrid(*horizontal);
}

void TankManager::LevelSpeedUp()
{
    ResetGameData();
    GameRestart::AfterWinPicture(*this);
    AudioManager::Instance().GameWin();
    LevelSpeedRise::RaiseByTurns(levelIsUp, LevelSpeedRise::AtTop::BothBackToOne, RiseCelebration::None);
}

// Carries the kills over a lost life although ResetGameData sets both counters to zero. With 12
// spawned and 9 defeated, both come back as 9, so the three tanks not yet defeated are due again
// and the kills still count towards the goal.
Routine TankManager::TankPlayerIsDestroyProcess()
{
    return LostLife::Process(this,
        { .wait = destructionWait,
            .playerHealth = &tankPlayerHealth,
            .afterWait =
                [this] {
                    // Every pending spawn and delayed call ends here. The lost-life routine itself
                    // is running and goes on to its end; the explosions remove themselves.
                    StopAllRoutines();
                    defeatedWhenHit = numberEnemiesIsDefeat;
                },
            .afterLifeTaken = {},
            .resetAllObj =
                [this] {
                    ResetGameData();
                    numberEnemiesIsSpawn = defeatedWhenHit;
                    numberEnemiesIsDefeat = defeatedWhenHit;
                } });
}

void TankManager::ShowExplosion(const Object& explosionTemplate, Vector2 place, float time)
{
    Object* explosion = World::Current().Instantiate(explosionTemplate, place, this);
    // Drops handles of explosions already gone, so the list does not grow with each tank
    // destroyed.
    std::erase_if(explosions, [](const ObjectHandle<Object>& shown) { return !shown.IsAlive(); });
    explosions.push_back(explosion->Handle());
    // The explosion owns its removal, so stopping the manager's routines when a life is lost
    // leaves it to go on time.
    explosion->StartRoutine(FunctionLibrary::CallWithDelay(
        [handle = explosion->Handle()] { World::Current().Destroy(handle.Get()); }, time));
}

// Moves the picture one cell in from column 8 and from row 1: a tank at (8, 1) gets its explosion
// at (7, 2), one at (5, 6) where it stood. The equality tests are exact because the place is
// rounded.
void TankManager::ShowDestroyTankEffect(const Object& tank)
{
    Vector2 place = FunctionLibrary::Round(tank.LocalPosition());
    if (place.x == 8.0f)
        place.x = 7.0f;
    if (place.y == 1.0f)
        place.y = 2.0f;
    ShowExplosion(*setup->tankExplosionTemplate, place, tankExplosionTime);
}

void TankManager::ShowDestroyTankBossEffect(const Object& boss)
{
    GUIManager::Instance().BoyAction();
    // Columns 1 to 3 become 2, columns 6 to 8 become 7, and 4 and 5 stay; the row is fixed.
    float column = FunctionLibrary::Round(boss.LocalPosition()).x;
    if (column <= 3.0f)
        column = 2.0f;
    else if (column >= 6.0f)
        column = 7.0f;
    ShowExplosion(*setup->bossExplosionTemplate, { column, static_cast<float>(TankSetup::bossEffectRow) }, bossExplosionTime);
}

// Empties the board and sets both counters to zero but leaves score, health and enemyHP. Routines
// are not stopped here, so a caller with spawns pending has to stop them itself, as the lost-life
// process does.
void TankManager::ResetGameData()
{
    grid.ClearAll();
    gridBullet.ClearAll();
    arrayTankPos.fill(absentPosition);
    // Everything the game has on the board is a child of the manager: tanks, bullets and the
    // explosions still shown.
    World& world = World::Current();
    // The loop needs Destroy to leave the child list itself in place while it runs.
    for (const auto& child : Children())
        world.Destroy(child.get());
    tankPlayer.Reset();
    for (auto& enemy : tankEnemies)
        enemy.Reset();
    tankEnemyBoss.Reset();
    tankPlayerHorizontal.Reset();
    explosions.clear();
    numberEnemiesIsSpawn = 0;
    numberEnemiesIsDefeat = 0;
}

// Expired handles stay in the list until the next explosion or reset, so they have to be left out
// here.
int TankManager::ExplosionCount() const
{
    return static_cast<int>(
        std::count_if(explosions.begin(), explosions.end(), [](const ObjectHandle<Object>& shown) { return shown.IsAlive(); }));
}

void TankManager::FinishGame(float)
{
    GameFinish::Run(*this,
        { .currentScore = &currentScore, .playerHealth = &tankPlayerHealth, .resetAllObj = [this] { ResetGameData(); } });
}

// The buttons only set a status on the tank present: the wave's player first, otherwise the boss
// fight's. With neither, as between a deadly hit and the next start, the press is dropped.
void TankManager::StartMoveRight()
{
    if (TankPlayerController* player = tankPlayer.Get())
        player->tankMoveStatus = TankMoveStatus::MoveRight;
    else if (TankPlayerHorizontalController* horizontal = tankPlayerHorizontal.Get())
        horizontal->tankMoveStatus = TankMoveStatus::MoveRight;
}

void TankManager::StartMoveLeft()
{
    if (TankPlayerController* player = tankPlayer.Get())
        player->tankMoveStatus = TankMoveStatus::MoveLeft;
    else if (TankPlayerHorizontalController* horizontal = tankPlayerHorizontal.Get())
        horizontal->tankMoveStatus = TankMoveStatus::MoveLeft;
}

// Up and down reach the wave's player tank only; in the boss fight they do nothing.
void TankManager::StartMoveUp()
{
    if (TankPlayerController* player = tankPlayer.Get())
        player->tankMoveStatus = TankMoveStatus::MoveUp;
}

void TankManager::StartMoveDown()
{
    if (TankPlayerController* player = tankPlayer.Get())
        player->tankMoveStatus = TankMoveStatus::MoveDown;
}

void TankManager::EndMove()
{
    if (TankPlayerController* player = tankPlayer.Get())
        player->tankMoveStatus = TankMoveStatus::EndMove;
    else if (TankPlayerHorizontalController* horizontal = tankPlayerHorizontal.Get())
        horizontal->tankMoveStatus = TankMoveStatus::EndMove;
}

void TankManager::StartFire()
{
    if (TankPlayerController* player = tankPlayer.Get())
        player->tankFireStatus = TankFireStatus::StartFire;
    else if (TankPlayerHorizontalController* horizontal = tankPlayerHorizontal.Get())
        horizontal->tankFireStatus = TankFireStatus::StartFire;
}

void TankManager::EndFire()
{
    if (TankPlayerController* player = tankPlayer.Get())
        player->tankFireStatus = TankFireStatus::EndFire;
    else if (TankPlayerHorizontalController* horizontal = tankPlayerHorizontal.Get())
        horizontal->tankFireStatus = TankFireStatus::EndFire;
}

const OperationTable& TankManager::Operations() const
{
    using Op = GameOperation;
    // Built once on the first call and shared by all managers, which works because it holds member
    // pointers and no object.
    static const OperationTable table = OperationTable::Of<TankManager>({
        { Op::StartMoveRight, &TankManager::StartMoveRight },
        { Op::StartMoveLeft, &TankManager::StartMoveLeft },
        { Op::StartMoveUp, &TankManager::StartMoveUp },
        { Op::StartMoveDown, &TankManager::StartMoveDown },
        { Op::EndMove, &TankManager::EndMove },
        { Op::StartFire, &TankManager::StartFire },
        { Op::EndFire, &TankManager::EndFire },
    });
    return table;
}

std::vector<std::pair<std::string, std::string>> TankManager::DumpState() const
{
    const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    // A tank that is not on the board gives null here, which is written as none.
    const auto at = [](const Object* object) { return object != nullptr ? StateText::Cell(object->LocalPosition()) : std::string("none"); };
    std::vector<std::pair<std::string, std::string>> lines {
        { "currentScore", std::to_string(currentScore) },
        { "tankPlayerHealth", std::to_string(tankPlayerHealth) },
        { "numberEnemiesIsSpawn", std::to_string(numberEnemiesIsSpawn) },
        { "numberEnemiesIsDefeat", std::to_string(numberEnemiesIsDefeat) },
        { "isFightWithBoss", flag(isFightWithBoss) },
        { "moveBullet", flag(moveBullet) },
        { "enemyHP", std::to_string(enemyHP) },
        { "levelIsUp", flag(levelIsUp) },
    };
    std::string positions;
    for (const Vector2 position : arrayTankPos)
        positions += (positions.empty() ? "" : " ") + StateText::Cell(position);
    lines.emplace_back("arrayTankPos", positions);
    const TankPlayerController* player = tankPlayer.Get();
    lines.emplace_back("player", at(player));
    lines.emplace_back("playerDirection", player != nullptr ? std::string(ToString(player->direction)) : "none");
    lines.emplace_back("horizontal", at(tankPlayerHorizontal.Get()));
    lines.emplace_back("boss", at(tankEnemyBoss.Get()));
    int bullets = 0;
    // Destroyed children may still be listed, so only live bullets are counted.
    for (const auto& child : Children())
        bullets += child->IsAlive() && dynamic_cast<const TankBullet*>(child.get()) != nullptr ? 1 : 0;
    lines.emplace_back("bullets", std::to_string(bullets));
    lines.emplace_back("explosions", std::to_string(ExplosionCount()));
    return lines;
}

} // namespace pixelora
