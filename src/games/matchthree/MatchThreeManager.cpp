/*
 * Runs the match-three game as a set of routines over two rows of pieces. StartGame spawns both
 * rows and starts the descent, where each routine moves the enemy row one step and starts the next
 * until the row arrives and CheckMatchedMinos decides. A shot runs beside it as a second routine
 * and can score before the arrival. Either way a match ends in Matched, which brings a new enemy
 * row or wins the level, while a mismatched arrival leads to the lost life. The flags isPlaying
 * and isMovingMinosPlayerUp gate the buttons, and the two routine handles let one path stop the
 * other.
 */
#include "games/matchthree/MatchThreeManager.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "core/World.h"
#include "games/common/GameFinish.h"
#include "games/common/GameRestart.h"
#include "games/common/GameScore.h"
#include "games/common/LevelSpeedRise.h"
#include "games/common/LostLife.h"
#include "games/matchthree/MatchThreeSetup.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"

#include <algorithm>

namespace pixelora {

namespace {

// Seconds between two rows of a shot: the longest rise, 18 rows on level 1, waits 18 * 0.005 =
// 0.09 seconds in all.
constexpr float risingStepTime { 0.005f };
constexpr float destructionWait { 1.2f };
// As long as destructionWait, so the bursts stay up for the wait before the life is taken.
constexpr float burstTime { 1.2f };
// A warning when the enemy row is this many rows above the player row.
constexpr int warningRows { 3 };

int RowOf(const Object* piece) { return piece != nullptr ? static_cast<int>(FunctionLibrary::Round(piece->LocalPosition().y)) : -1; }

} // namespace

MatchThreeManager::MatchThreeManager(std::shared_ptr<const MatchThreeSetup> gameSetup)
    : GameManagerBase("MatchThreeManager")
    , setup(std::move(gameSetup))
{
}

// Level 1 rests on row 0 and level 10 on row 9, so an enemy row starting on 18 has 18 steps to go
// on level 1 but 9 on level 10.
int MatchThreeManager::PlayerBaseRow() { return SaveManager::level - 1; }

int MatchThreeManager::PieceCount() const { return static_cast<int>(setup->pieceTemplates.size()); }

int MatchThreeManager::PlayerRow() const { return RowOf(MinoPlayer(MinoSide::Left)); }

int MatchThreeManager::EnemyRow() const { return RowOf(MinoEnemy(MinoSide::Left)); }

void MatchThreeManager::StartGame()
{
    GUIManager& gui = GUIManager::Instance();
    gui.BoyAction();
    isPlaying = true;
    AudioManager::Instance().GameStart();
    ShowGoal();
    gui.ChangeStatePlayerHealth(true);
    gui.UpdatePlayerHealth(healthPlayer);
    SpawnMinosPlayer();
    // A level won by a shot leaves this flag set, because the rising routine returns before its
    // last line; without clearing it here the buttons would stay dead.
    isMovingMinosPlayerUp = false;
    SpawnMinosEnemy();
    // Comes after the enemy row is spawned, since a descent that finds no left enemy piece ends
    // itself. The handle is kept so that a scoring shot can stop the pending step.
    descent = StartRoutine(MoveMinosEnemyDown());
}

void MatchThreeManager::ShowGoal()
{
    GUIManager::Instance().UpdateStatusGame("g o a l", std::to_string(matchedNumber) + "/" + std::to_string(goal));
}

ObjectHandle<Object> MatchThreeManager::SpawnMino(int index, MinoSide side, int row)
{
    const Object& piece = *setup->pieceTemplates[static_cast<std::size_t>(index)];
    const Vector2 position { static_cast<float>(ColumnOf(side)), static_cast<float>(row) };
    return World::Current().Instantiate(piece, position, this)->Handle();
}

void MatchThreeManager::SpawnMinosPlayer()
{
    for (const MinoSide side : allMinoSides) {
        const int index = Random::Range(0, PieceCount());
        // Piece and index must change together: the piece is what is seen, but matching compares
        // the indexes alone.
        minosPlayer[Index(side)] = SpawnMino(index, side, PlayerBaseRow());
        minosPlayerIndex[Index(side)] = index;
    }
}

void MatchThreeManager::SpawnMinosEnemy()
{
    for (const MinoSide side : allMinoSides) {
        // Drawn without regard to the player's row, so a new enemy row may match it from the
        // start.
        const int index = Random::Range(0, PieceCount());
        minosEnemy[Index(side)] = SpawnMino(index, side, enemyStartRow);
        minosEnemyIndex[Index(side)] = index;
    }
}

void MatchThreeManager::SetMinoPlayerIndex(MinoSide side, int index)
{
    // The row is read before the old piece is destroyed, as that piece is what holds it.
    const int row = MinoPlayer(side) != nullptr ? RowOf(MinoPlayer(side)) : PlayerBaseRow();
    World::Current().Destroy(minosPlayer[Index(side)]);
    minosPlayerIndex[Index(side)] = index;
    minosPlayer[Index(side)] = SpawnMino(index, side, row);
}

void MatchThreeManager::SetMinoEnemyIndex(MinoSide side, int index)
{
    const int row = MinoEnemy(side) != nullptr ? RowOf(MinoEnemy(side)) : enemyStartRow;
    World::Current().Destroy(minosEnemy[Index(side)]);
    minosEnemyIndex[Index(side)] = index;
    minosEnemy[Index(side)] = SpawnMino(index, side, row);
}

void MatchThreeManager::ChangeMinoPlayer(MinoSide side)
{
    if (!isPlaying || isMovingMinosPlayerUp)
        return;
    AudioManager::Instance().PlayRotate();
    World::Current().Destroy(minosPlayer[Index(side)]);
    // Steps to the next shape and wraps round: with four shapes, index 3 goes back to 0.
    const int index = (minosPlayerIndex[Index(side)] + 1) % PieceCount();
    minosPlayerIndex[Index(side)] = index;
    // The base row is the right place because the guard above lets no change through while the row
    // is away from it.
    minosPlayer[Index(side)] = SpawnMino(index, side, PlayerBaseRow());
}

void MatchThreeManager::MoveRow(std::array<ObjectHandle<Object>, 3>& row, float rows)
{
    for (const ObjectHandle<Object>& piece : row) {
        if (Object* standing = piece.Get())
            standing->Translate({ 0.0f, rows });
    }
}

Routine MatchThreeManager::MoveMinosEnemyDown()
{
    co_await WaitSeconds(SaveManager::timeMoveMinosEnemy);
    // The row may have been destroyed during the wait; ending here without starting another step
    // ends the descent.
    if (MinoEnemy(MinoSide::Left) == nullptr)
        co_return;
    MoveRow(minosEnemy, -1.0f);
    const int row = EnemyRow();
    // Equality fires once per descent, as the row moves one step at a time. On level 1 the warning
    // comes on row 3.
    if (row == PlayerBaseRow() + warningRows)
        GUIManager::Instance().BoyAction();
    // At or below the player row the row has arrived: it never descends past it.
    if (row > PlayerBaseRow())
        descent = StartRoutine(MoveMinosEnemyDown());
    else
        CheckMatchedMinos();
}

// Compares shapes side by side and ignores where the rows stand, so callers must settle first that
// the rows have met.
bool MatchThreeManager::IsMatched() const { return minosPlayerIndex == minosEnemyIndex; }

bool MatchThreeManager::Matched()
{
    AudioManager::Instance().PlayLineClear();
    // Only the enemy row goes; the player's pieces stay and face the next row with the shapes they
    // have.
    DestroyMinosEnemies();
    UpdateScore();
    matchedNumber += 1;
    ShowGoal();
    if (matchedNumber >= goal) {
        LevelSpeedUp();
        return true;
    }
    ContinueSpawnMinosEnemy();
    return false;
}

void MatchThreeManager::CheckMatchedMinos()
{
    if (IsMatched())
        Matched();
    else
        StartRoutine(DoesNotMatchedProcess());
}

void MatchThreeManager::ContinueSpawnMinosEnemy()
{
    SpawnMinosEnemy();
    descent = StartRoutine(MoveMinosEnemyDown());
}

void MatchThreeManager::DestroyMinosEnemies()
{
    for (ObjectHandle<Object>& piece : minosEnemy) {
        World::Current().Destroy(piece);
        // Emptying the handle makes EnemyRow give -1 at once.
        piece.Reset();
    }
}

void MatchThreeManager::DestroyMinosPlayer()
{
    for (ObjectHandle<Object>& piece : minosPlayer) {
        World::Current().Destroy(piece);
        piece.Reset();
    }
}

void MatchThreeManager::MoveMinosPlayerUp()
{
    if (!isPlaying || isMovingMinosPlayerUp)
        return;
    rising = StartRoutine(MoveMinosPlayerUpProcess());
}

Routine MatchThreeManager::MoveMinosPlayerUpProcess()
{
    isMovingMinosPlayerUp = true;
    AudioManager::Instance().PlayMove();
    // Fixed when the shot is fired, so the rise ends on that row even if the enemy steps down
    // meanwhile. With no enemy row the target is -1 and the rise is skipped.
    const int target = EnemyRow();
    // The shot meets the row it was aimed at; a row that arrives meanwhile is tested on its own.
    const ObjectHandle<Object> aimedAt = minosEnemy[Index(MinoSide::Left)];
    // The test for 0 or more ends the rise if the player's row disappears on the way, when
    // PlayerRow gives -1.
    while (PlayerRow() >= 0 && PlayerRow() < target) {
        MoveRow(minosPlayer, 1.0f);
        co_await WaitSeconds(risingStepTime);
    }
    const Object* aimed = aimedAt.Get();
    // A row already down at the base row is left to CheckMatchedMinos, and one that is gone cannot
    // score again.
    if (aimed != nullptr && RowOf(aimed) > PlayerBaseRow() && IsMatched()) {
        // Matched starts a descent for the new row; the old pending step would otherwise go on and
        // move that row as well, at double pace.
        descent.Stop();
        // A won level has stopped this routine and destroyed both rows: nothing is left to return.
        if (Matched())
            co_return;
    }
    while (PlayerRow() > PlayerBaseRow()) {
        MoveRow(minosPlayer, -1.0f);
        co_await WaitSeconds(risingStepTime);
    }
    isMovingMinosPlayerUp = false;
}

// Holds no co_await, so it is a plain function: its body runs as soon as it is called, and the
// routine it returns is the one from LostLife. Making it a coroutine would tie the steps below to
// when that routine is run.
Routine MatchThreeManager::DoesNotMatchedProcess()
{
    // These steps come as the loss is started; the routine that follows waits and takes the life.
    rising.Stop();
    isPlaying = false;
    // The stopped rise no longer reaches the line that clears this flag, so it is cleared by hand.
    isMovingMinosPlayerUp = false;
    AudioManager::Instance().PlayExpolosionPLayer();
    ShowDestroyMinosPlayerEffect();
    return LostLife::Process(this,
        { .wait = destructionWait,
            .playerHealth = &healthPlayer,
            .afterWait = {},
            .afterLifeTaken = {},
            .resetAllObj = [this] { ResetAllObj(); } });
}

void MatchThreeManager::ShowDestroyMinosPlayerEffect()
{
    for (const MinoSide side : allMinoSides) {
        const Object* piece = MinoPlayer(side);
        // Only the sides that differ burst: shapes 0, 2, 1 against 0, 1, 1 give one burst, over
        // the center piece.
        if (piece != nullptr && MinoPlayerIndex(side) != MinoEnemyIndex(side))
            ShowDestroyMinoPlayerEffect(piece->LocalPosition());
    }
}

void MatchThreeManager::ShowDestroyMinoPlayerEffect(Vector2 position)
{
    Vector2 cell = FunctionLibrary::Round(position);
    // Pieces on rows 0 and 1 both burst on row 2; a piece on row 2 bursts on row 3, and one on row
    // 9 on row 10.
    cell.y = cell.y < 2.0f ? 2.0f : cell.y + 1.0f;
    Object* burst = World::Current().Instantiate(*setup->burstTemplate, cell, this);
    // The delayed call keeps a handle and not the pointer, because the burst may be gone before
    // the time is up.
    StartRoutine(FunctionLibrary::CallWithDelay(
        [burstHandle = burst->Handle()] { World::Current().Destroy(burstHandle.Get()); }, burstTime));
}

void MatchThreeManager::UpdateScore()
{
    // Level 3 at speed 2 earns (3 + 2) * 5 + 15 = 40 points for a match.
    GameScore::Add(currentScore, (SaveManager::level + SaveManager::speed) * 5 + 15, SaveManager::highScoreMatchThree);
}

void MatchThreeManager::LevelSpeedUp()
{
    isPlaying = false;
    // Routines are stopped before the rows go, so that no descent or rise acts on a cleared field.
    // It also precedes AfterWinPicture, as anything started on this manager earlier would be
    // stopped too.
    StopAllRoutines();
    ResetAllObj();
    GameRestart::AfterWinPicture(*this);
    LevelSpeedRise::RaiseLevelWrappingToSpeed(RiseCelebration::BoyActionAndJingle);
    // Cleared before ShowGoal, so the new level shows 0/25.
    matchedNumber = 0;
    ShowGoal();
}

void MatchThreeManager::ResetAllObj()
{
    DestroyMinosPlayer();
    DestroyMinosEnemies();
}

// The delay is not used: the game is finished at once.
void MatchThreeManager::FinishGame(float)
{
    isPlaying = false;
    isMovingMinosPlayerUp = false;
    matchedNumber = 0;
    GameFinish::Run(*this,
        { .currentScore = &currentScore, .playerHealth = &healthPlayer, .resetAllObj = [this] { ResetAllObj(); } });
}

const OperationTable& MatchThreeManager::Operations() const
{
    using Op = GameOperation;
    static const OperationTable table = OperationTable::Of<MatchThreeManager>({
        { Op::ChangeLeftMinoPlayer, &MatchThreeManager::ChangeLeftMinoPlayer },
        { Op::ChangeCenterMinoPlayer, &MatchThreeManager::ChangeCenterMinoPlayer },
        { Op::ChangeRightMinoPlayer, &MatchThreeManager::ChangeRightMinoPlayer },
        { Op::MoveMinosPlayerUp, &MatchThreeManager::MoveMinosPlayerUp },
    });
    return table;
}

std::vector<std::pair<std::string, std::string>> MatchThreeManager::DumpState() const
{
    std::vector<std::pair<std::string, std::string>> lines;
    for (const MinoSide side : allMinoSides)
        lines.emplace_back(std::string(ToString(side)) + "MinoPlayerIndex", std::to_string(MinoPlayerIndex(side)));
    // The indexes outlive their pieces, as destroying a row does not clear them; after a loss
    // these lines still give the last shapes, while the rows below read "none".
    for (const MinoSide side : allMinoSides)
        lines.emplace_back(std::string(ToString(side)) + "MinoEnemyIndex", std::to_string(MinoEnemyIndex(side)));
    const auto rowText = [](int row) { return row >= 0 ? std::to_string(row) : std::string("none"); };
    lines.emplace_back("playerRow", rowText(PlayerRow()));
    lines.emplace_back("enemyRow", rowText(EnemyRow()));
    lines.emplace_back("matchedNumber", std::to_string(matchedNumber));
    lines.emplace_back("currentScore", std::to_string(currentScore));
    lines.emplace_back("healthPlayer", std::to_string(healthPlayer));
    lines.emplace_back("isPlaying", isPlaying ? "true" : "false");
    lines.emplace_back("isMovingMinosPlayerUp", isMovingMinosPlayerUp ? "true" : "false");
    return lines;
}

} // namespace pixelora
