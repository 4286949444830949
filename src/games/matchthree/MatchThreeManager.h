#pragma once

#include "core/GameManagerBase.h"
#include "core/ObjectHandle.h"
#include "core/Routine.h"
#include "core/Singleton.h"
#include "games/matchthree/MinoSide.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {

class MatchThreeSetup;

// Match three (game 9): a row of three enemy pieces descends towards the player's row of three;
// the player cycles each piece's shape and may shoot the row up to meet the enemy. A full match
// destroys the enemy row, a mismatched arrival costs a life, 25 matches win the level. Matching
// compares shape indexes, so there is no board.
class MatchThreeManager : public GameManagerBase, public Singleton<MatchThreeManager> {
public:
    static constexpr int goal { 25 };
    static constexpr int enemyStartRow { 18 };

    explicit MatchThreeManager(std::shared_ptr<const MatchThreeSetup> setup);

    void StartGame() override;
    void FinishGame(float delay) override;
    void FinishGame() { FinishGame(0.0f); }
    const OperationTable& Operations() const override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    std::string_view ClassName() const override { return "MatchThreeManager"; }

    // Buttons: each does something only while playing and not rising.
    void ChangeLeftMinoPlayer() { ChangeMinoPlayer(MinoSide::Left); }
    void ChangeCenterMinoPlayer() { ChangeMinoPlayer(MinoSide::Center); }
    void ChangeRightMinoPlayer() { ChangeMinoPlayer(MinoSide::Right); }
    void MoveMinosPlayerUp();

    void SpawnMinosPlayer();
    void SpawnMinosEnemy();
    // One step of the enemy row's descent; it starts the next one, or tests the arrival.
    Routine MoveMinosEnemyDown();
    bool IsMatched() const;
    void CheckMatchedMinos();
    void ContinueSpawnMinosEnemy();
    void DestroyMinosEnemies();
    void DestroyMinosPlayer();
    // Starts the loss: the rise stopped and input off, the bursts shown, then the lost life.
    Routine DoesNotMatchedProcess();
    void ShowDestroyMinosPlayerEffect();
    void ShowDestroyMinoPlayerEffect(Vector2 position);
    void UpdateScore();
    void LevelSpeedUp();
    void ResetAllObj();
    Routine MoveMinosPlayerUpProcess();

    static constexpr int ColumnOf(MinoSide side) { return 1 + 3 * static_cast<int>(side); }
    // The player row's place: row level - 1.
    static int PlayerBaseRow();
    int PieceCount() const;

    Object* MinoPlayer(MinoSide side) const { return minosPlayer[Index(side)].Get(); }
    Object* MinoEnemy(MinoSide side) const { return minosEnemy[Index(side)].Get(); }
    int MinoPlayerIndex(MinoSide side) const { return minosPlayerIndex[Index(side)]; }
    int MinoEnemyIndex(MinoSide side) const { return minosEnemyIndex[Index(side)]; }
    // Test fixtures set shapes directly; the piece is made anew in its place.
    void SetMinoPlayerIndex(MinoSide side, int index);
    void SetMinoEnemyIndex(MinoSide side, int index);
    // The row the left piece stands on, or -1 when there is none.
    int PlayerRow() const;
    int EnemyRow() const;

    int currentScore { 0 };
    int healthPlayer { 4 };
    int matchedNumber { 0 };
    bool isPlaying { false };
    bool isMovingMinosPlayerUp { false };

private:
    static std::size_t Index(MinoSide side) { return static_cast<std::size_t>(side); }
    void ChangeMinoPlayer(MinoSide side);
    // A piece of a shape at a side's column on a row.
    ObjectHandle<Object> SpawnMino(int index, MinoSide side, int row);
    void MoveRow(std::array<ObjectHandle<Object>, 3>& row, float rows);
    // The steps of a match: sound, the enemy row gone, points, the count, then the level won or a
    // new enemy row. True when the level was won (every routine stopped, both rows gone).
    bool Matched();
    void ShowGoal();

    std::shared_ptr<const MatchThreeSetup> setup;
    std::array<ObjectHandle<Object>, 3> minosPlayer;
    std::array<ObjectHandle<Object>, 3> minosEnemy;
    std::array<int, 3> minosPlayerIndex {};
    std::array<int, 3> minosEnemyIndex {};
    RoutineHandle descent;
    RoutineHandle rising;
};

} // namespace pixelora
