#pragma once

#include "core/Board.h"
#include "core/GameManagerBase.h"
#include "core/ObjectHandle.h"
#include "core/Routine.h"
#include "games/ball/BallController.h"
#include "games/ball/BallSetup.h"
#include "games/ball/RacketPlayer.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {

// What both ball games share: the start of a level or a life, the racket and its buttons, the
// ball's launch and its fast pace, the racket test and the catch by the moving racket, the twelve
// tests of the layout's dots, the lost ball, the level rise, lives and the finish. What the dots
// do when the ball hits them, and what happens at the top edge, is each game's own.
class BallGameManager : public GameManagerBase {
public:
    static constexpr int gridWidth { BallSetup::boardWidth };
    static constexpr int gridHeight { BallSetup::boardHeight };
    static constexpr int startHealth { 4 };
    // How long a ball caught by the moving racket rides along before it leaves.
    static constexpr float timeMoveWithRacket { 0.175f };
    static constexpr float timeLostBall { 1.2f };

    // `className` names a literal: the manager keeps the view.
    BallGameManager(std::string_view className, std::shared_ptr<const BallSetup> setup, std::int32_t& highScore);

    void StartGame() override;
    void FinishGame(float delay) override;
    void FinishGame() { FinishGame(0.0f); }
    const OperationTable& Operations() const override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    std::string_view ClassName() const override { return className; }

    // Button handlers; each does nothing while there is no racket.
    void StartMoveRight() { StartMove(RacketPlayerStatus::MoveRight); }
    void StartMoveLeft() { StartMove(RacketPlayerStatus::MoveLeft); }
    void EndMove();
    void StartMoveBallFast();
    void EndMoveBallFast();

    void SpawnPlayer();
    void SpawnBall();
    // Shifts the ball with the racket while it waits for launch or is carried.
    void ChangeBallHorizontalPos(int x);

    // The racket test of a ball arriving on row 1 in `column`.
    struct RacketOutcome {
        bool hit { false };
        BallDirection newDirection { BallDirection::Idle };
        // A miss: the move onto row 0.
        Vector2 finalMove {};
    };
    RacketOutcome RacketTest(BallDirection arriving, int column) const;
    // A racket dot in the ball's column.
    bool CheckCollisionRacket() const;
    bool CheckCollisionLeftCornerRacket(int posX) const;
    bool CheckCollisionRightCornerRacket(int posX) const;
    // The catch: the moving racket under a ball waiting on row 1 takes it along.
    void CheckCollisionWhenMoveRight() { CheckCollisionWhenMove(RacketPlayerStatus::MoveRight, BallDirection::TopRight); }
    void CheckCollisionWhenMoveLeft() { CheckCollisionWhenMove(RacketPlayerStatus::MoveLeft, BallDirection::TopLeft); }
    Routine EndMoveWithRacket();

    // The twelve tests of the layout's dots around the ball's cell; a hit is the game's (OnHit).
    bool CheckCollisionVsTop(float x, float y) { return HitCells(x, y, { { 0, 1 } }); }
    bool CheckCollisionVsBottom(float x, float y) { return HitCells(x, y, { { 0, -1 } }); }
    bool CheckCollisionVsRight(float x, float y) { return HitCells(x, y, { { 1, 0 } }); }
    bool CheckCollisionVsLeft(float x, float y) { return HitCells(x, y, { { -1, 0 } }); }
    bool CheckCollisionVsTopRight(float x, float y) { return HitCells(x, y, { { 1, 1 } }); }
    bool CheckCollisionVsTopLeft(float x, float y) { return HitCells(x, y, { { -1, 1 } }); }
    bool CheckCollisionVsBottomRight(float x, float y) { return HitCells(x, y, { { 1, -1 } }); }
    bool CheckCollisionVsBottomLeft(float x, float y) { return HitCells(x, y, { { -1, -1 } }); }
    bool CheckCollisionVsTopAndRight(float x, float y) { return HitCells(x, y, { { 0, 1 }, { 1, 0 } }); }
    bool CheckCollisionVsTopAndLeft(float x, float y) { return HitCells(x, y, { { 0, 1 }, { -1, 0 } }); }
    bool CheckCollisionVsBottomAndRight(float x, float y) { return HitCells(x, y, { { 0, -1 }, { 1, 0 } }); }
    bool CheckCollisionVsBottomAndLeft(float x, float y) { return HitCells(x, y, { { 0, -1 }, { -1, 0 } }); }
    // The dot in a cell, or nothing (also off the field).
    Object* Lookup(Vector2 cell) const { return grid.Lookup(cell); }

    void RacketMissBall();
    void ShowDestroyBallEffect(Vector2 position);
    virtual void UpdateScore() = 0;
    void LevelSpeedUp();
    void ResetAllObj();

    // Ping pong scores a ball that leaves at the top; brick breaker bounces it back.
    virtual bool ScoresAtTop() const { return false; }
    virtual void HasScore() { }
    // Ping pong's dots are never removed by play.
    virtual bool DotsStay() const { return false; }

    RacketPlayer* Racket() const { return racketPlayer.Get(); }
    BallController* Ball() const { return ball.Get(); }
    Object* Obstacle() const { return obstacle.Get(); }
    Board<>& Grid() { return grid; }

    // Set-up values.
    int scoreBreak1Brick { 100 };
    // Seconds per ball step.
    float timeMoveBall { 0.285f };

    int healthPlayer { startHealth };
    int currentScore { 0 };
    // The ball waits on the racket for launch and moves along with it.
    bool firstPlay { true };
    // A life was lost: the layout with what is left of it stays for the next life.
    bool continuePlay { false };
    BallDirection newBallDirection { BallDirection::Idle };
    // The ball is being carried by the moving racket.
    bool moveWithRacket { false };

protected:
    using CellOffset = std::pair<int, int>;

    // Creates the layout of the current level and enters its dots in the grid.
    virtual void SpawnObstacle();
    // The kept layout comes back for the next life, or goes out of sight until then.
    virtual void ShowKeptLayout();
    virtual void HideKeptLayout();
    // A hit: every tested cell holds a dot.
    virtual void OnHit(const std::vector<Vector2>& cells) = 0;
    // Counters of the game that ResetAllObj clears, and the status line at the start.
    virtual void ResetCounters() { }
    virtual void ShowStatus() { }
    // Clears the objects for the next life; a game may keep its counters over it.
    virtual void ResetForNextLife() { ResetAllObj(); }
    virtual void AddDumpState(std::vector<std::pair<std::string, std::string>>& lines) const = 0;

    const std::string_view className;
    std::shared_ptr<const BallSetup> setup;
    std::int32_t& highScore;
    Board<> grid { gridWidth, gridHeight };
    ObjectHandle<RacketPlayer> racketPlayer;
    ObjectHandle<BallController> ball;
    ObjectHandle<Object> obstacle;

private:
    void StartMove(RacketPlayerStatus status);
    void CheckCollisionWhenMove(RacketPlayerStatus moving, BallDirection leaving);
    bool HitCells(float x, float y, std::initializer_list<CellOffset> offsets);
    int BallRow() const;
    int BallColumn() const;
    int LayoutLevelIndex() const;
};

} // namespace pixelora
