#pragma once

#include "core/Object.h"
#include "games/ball/RacketPlayerStatus.h"
#include "games/common/HoldRepeat.h"
#include "games/common/RunningUpdate.h"

#include <string>

namespace pixelora {

class BallGameManager;

// The racket: a group of four dots on the bottom row that moves one column per step on the
// commands of the buttons (or the arrow keys) and carries the ball while it waits for launch.
// It reports to the manager it is a child of (either ball game).
class RacketPlayer : public RunningUpdate<Object> {
public:
    explicit RacketPlayer(std::string name = "RacketPlayer");
    RacketPlayer(const RacketPlayer&) = default;

    void CheckUserInput();
    void MoveRight() { Move(1); }
    void MoveLeft() { Move(-1); }
    // Each of the first four dots on the screen's columns.
    bool CheckIsValidPosition() const;

    // The leftmost and rightmost dots (indexes of leftEdge and rightEdge among the children).
    const Object* LeftEdge() const { return EdgeDot(leftEdge); }
    const Object* RightEdge() const { return EdgeDot(rightEdge); }

    RacketPlayerStatus racketPlayerStatus { RacketPlayerStatus::Idle };
    int leftEdge { 0 };
    int rightEdge { 3 };
    // Set while the racket follows its buttons; a lost ball stops it.
    bool handlesInput { true };
    // A press moves at once; a held button moves each time this much game time has gathered.
    float waitButtonDownTimer { 0.08f };
    // moveImmediate and repeatTimer are the racket's move-at-once flag and held-time counter.
    HoldRepeat moveRepeat;

protected:
    void UpdateWhileRunning() override { CheckUserInput(); }

private:
    BallGameManager* Manager() const;
    const Object* EdgeDot(int index) const;
    void Move(int columns);

    PIXELORA_CLONEABLE(RacketPlayer)
};

} // namespace pixelora
