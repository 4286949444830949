#pragma once

#include "core/Board.h"
#include "core/GameManagerBase.h"
#include "core/ObjectHandle.h"
#include "games/racing/RacerControllerBase.h"
#include "games/racing/RacingRules.h"
#include "games/racing/RacingSetup.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pixelora {

// What the three racing games share: the grid of the bottom four rows, the player's car and its
// buttons, the status line, the fast drive, scoring a passed car, the raise by turns, the crash
// with its lost life, and the finish. Each game adds its road and its step routines.
class RacingManagerBase : public GameManagerBase {
public:
    static constexpr int gridHeight { 4 };
    static constexpr int goal { 50 };
    static constexpr int startHealth { 4 };
    // Columns of a lane change in racing and racing III.
    static constexpr int laneJump { 3 };

    RacingManagerBase(const RacingRules& rules, std::shared_ptr<const RacingSetup> setup);

    void FinishGame(float delay) override;
    void FinishGame() { FinishGame(0.0f); }
    const OperationTable& Operations() const override;
    std::vector<std::pair<std::string, std::string>> DumpState() const override;
    std::string_view ClassName() const override { return rules.managerClass; }

    // Button handlers; the movement ones do nothing while there is no car.
    void StartMoveRight() { SetRacerStatus(RacerStatus::MoveRight); }
    void StartMoveLeft() { SetRacerStatus(RacerStatus::MoveLeft); }
    void EndMove() { SetRacerStatus(RacerStatus::Idle); }
    void StartMoveEnemiesFast();
    void EndMoveEnemiesFast();

    // A lane change of the car by `columns` (racing, racing III): refused off the lanes, a crash
    // when the new lane's column holds a dot in the bottom four rows.
    void ChangeLane(RacerControllerBase& car, int columns);
    // Whether a dot of the car stands on a cell held by another object's dot.
    bool TouchesOtherDot(const Object& car) const;
    bool IsPlayerDot(const Object* dot) const;
    // The dot in a cell, or nothing (also for rows outside 0 to 3).
    Object* Lookup(int column, int row) const { return grid.Get(column, row); }
    void UpdateGrid(Object& object) { grid.UpdateGrid(object); }

    // One more car (obstacle, group) passed: points, the count, a raise at the goal.
    void CountPass();
    void UpdateScore();
    void LevelUpSpeedUp();
    // The crash, while driving: the step routines stop and the lost life follows.
    void RacerPlayerIsDestroy();
    virtual void ResetAllObj();

    RacerControllerBase* RacerPlayer() const { return racerPlayer.Get(); }
    const RacingRules& Rules() const { return rules; }

    int currentScore { 0 };
    int crossedEnemies { 0 };
    int racerPlayerHealth { startHealth };
    // Which of speed and level the next raise changes: set, the speed.
    bool levelIsUp { true };
    bool moveFast { false };
    bool playHighSpeedAudio { false };
    // Driving: the step routines run and crashes count.
    bool isPlaying { false };
    float seperatorsMoveTimer { 0.28f };
    float racerEnemyMoveTimer { 0.18f };

protected:
    // The start every life shares: the figure, the jingle, the status line and the lives.
    void BeginLife();
    void ShowGoal();
    // The player's car at its origin, recorded in the grid; the caller has set its steering bounds.
    void SpawnRacerPlayer(std::unique_ptr<RacerControllerBase> car, Vector2 origin);
    // The step times of normal and fast driving (racing II has one of its own).
    virtual void CopyNormalTimers();
    virtual void CopyFastTimers();
    // Stops what must not step again once the car has crashed.
    virtual void StopStepRoutines() { }
    virtual void OnLevelRaised() { }
    virtual void OnFinish() { }
    // The step times for `dump state`.
    virtual std::vector<std::pair<std::string, std::string>> TimerState() const;
    static std::string TimerText(float seconds);
    // Moves markers one row down; one that reaches row -4 goes up by 25 rows.
    static void StepMarkers(const std::vector<ObjectHandle<Object>>& markers);
    Routine MoveSeperators(std::vector<ObjectHandle<Object>> markers);
    void ShowDestroyRacerEffect(Vector2 cell);
    void DestroyAll(std::vector<ObjectHandle<Object>>& objects);

    const RacingRules& rules;
    std::shared_ptr<const RacingSetup> setup;
    Board<> grid;
    ObjectHandle<RacerControllerBase> racerPlayer;

private:
    void SetRacerStatus(RacerStatus status);
};

} // namespace pixelora
