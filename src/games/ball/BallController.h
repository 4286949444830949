#pragma once

#include "core/Dot.h"
#include "core/Routine.h"
#include "games/ball/BallDirection.h"

#include <string>

namespace pixelora {

class BallGameManager;

// The ball: one dot that steps diagonally on its own pace, bounces off the field's edges and the
// dots of the layout, and is played back by the racket. It reports to the manager it is a child
// of (either ball game), which owns the layout, the racket and the rules of the top edge.
class BallController : public Dot {
public:
    explicit BallController(std::string name = "Ball");
    BallController(const BallController&) = default;

    // Starts the step routine (a routine already running stops first).
    void Move();
    // Stops the step routine, whatever it was waiting for.
    void StopMoving();
    bool IsMoving() const { return moveRoutine.IsRunning(); }
    Routine MoveProcess();
    // The four sections, in their fixed order: a hit can hand the ball to a later one.
    void CheckCollisionVsObstacle();
    static Vector2 Round(Vector2 cell);
    // Columns 0 to 9 and rows 2 to 19.
    bool CheckIsInsideGrid() const;

    BallDirection direction { BallDirection::Idle };
    // The step vector of the last step.
    Vector2 directionOffset {};

    static constexpr int maxCollisionCalls { 4 };

private:
    BallGameManager* Manager() const;
    // Runs the collision `calls` times, and again (up to maxCollisionCalls in all) while the ball
    // still faces a dot; a ball that faces one even then goes back the way it came. False once the
    // ball is gone (the last brick was removed).
    bool RunCollisions(int calls);
    // A dot beside, above or below the ball in its direction of travel: its next step would go
    // through or onto it.
    bool FacesObstacle() const;
    // The ball's next step would leave the field through a side edge.
    bool NextStepLeavesSideways() const;

    RoutineHandle moveRoutine;

    PIXELORA_CLONEABLE(BallController)
};

} // namespace pixelora
