#pragma once

#include "core/Dot.h"
#include "games/common/HoldRepeat.h"
#include "games/common/RunningUpdate.h"
#include "games/snake/SnakePlayerStatus.h"

#include <limits>

namespace pixelora {

class SnakeManagerBase;

// The snake's head: one dot that steps on the commands of the buttons and on its own pace. It
// reports its steps to the manager it is a child of (either snake game).
class SnakePlayerController : public RunningUpdate<Dot> {
public:
    SnakePlayerController();
    SnakePlayerController(const SnakePlayerController&) = default;

    void CheckUserInput();
    void MoveRight() { Move(SnakePlayerStatus::MoveRight); }
    void MoveLeft() { Move(SnakePlayerStatus::MoveLeft); }
    void MoveUp() { Move(SnakePlayerStatus::MoveUp); }
    void MoveDown() { Move(SnakePlayerStatus::MoveDown); }

    SnakePlayerStatus snakePlayerStatus { SnakePlayerStatus::Idle };
    SnakePlayerStatus currentSnakePlayerStatus { SnakePlayerStatus::Idle };

protected:
    void UpdateWhileRunning() override { CheckUserInput(); }

private:
    SnakeManagerBase* Manager() const;
    // One of the four direction steps of CheckUserInput; false once the head is gone.
    bool CheckDirection(SnakePlayerStatus direction, SnakePlayerStatus opposite);
    bool IsStepDue() const;
    void Move(SnakePlayerStatus direction);
    void PlayMoveSound();
    double Now() const;

    // The pace of a held direction.
    HoldRepeat moveRepeat;
    // Game time of the last step; a new head has taken none, so it steps on its first frame
    // (also within the first second after start-up).
    double fall { -std::numeric_limits<double>::infinity() };
    double timePlayMoveAudio { -std::numeric_limits<double>::infinity() };

    PIXELORA_CLONEABLE(SnakePlayerController)
};

} // namespace pixelora
