#pragma once

#include "core/Dot.h"
#include "games/snake/SnakePlayerStatus.h"

#include <limits>

namespace pixelora {

class SnakeManagerBase;

// The snake's head: one dot that steps on the commands of the buttons and on its own pace.
// The two snake games differ only in the manager their head reports to.
class SnakePlayerControllerBase : public Dot {
public:
    SnakePlayerControllerBase();
    SnakePlayerControllerBase(const SnakePlayerControllerBase&) = default;

    void Update() override;

    void CheckUserInput();
    void MoveRight() { Move(SnakePlayerStatus::MoveRight); }
    void MoveLeft() { Move(SnakePlayerStatus::MoveLeft); }
    void MoveUp() { Move(SnakePlayerStatus::MoveUp); }
    void MoveDown() { Move(SnakePlayerStatus::MoveDown); }

    SnakePlayerStatus snakePlayerStatus { SnakePlayerStatus::Idle };
    SnakePlayerStatus currentSnakePlayerStatus { SnakePlayerStatus::Idle };

protected:
    virtual SnakeManagerBase* Manager() const = 0;

private:
    // One of the four direction steps of CheckUserInput; false once the head is gone.
    bool CheckDirection(SnakePlayerStatus direction, SnakePlayerStatus opposite);
    bool IsStepDue() const;
    void Move(SnakePlayerStatus direction);
    void PlayMoveSound();
    double Now() const;

    bool moveImmediate { true };
    float moveTimer { 0.0f };
    // Game time of the last step; a new head has taken none, so it steps on its first frame
    // (also within the first second after start-up).
    double fall { -std::numeric_limits<double>::infinity() };
    double timePlayMoveAudio { -std::numeric_limits<double>::infinity() };
};

} // namespace pixelora
