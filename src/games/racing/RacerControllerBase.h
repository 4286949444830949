#pragma once

#include "core/Object.h"
#include "games/common/RunningUpdate.h"
#include "games/racing/RacerStatus.h"

namespace pixelora {

class RacingManagerBase;

// The player's car of a racing game: the buttons write a command into racerStatus, and the car
// acts on it in its per-frame handler (never while paused). It reports to the manager it is a
// child of.
class RacerControllerBase : public RunningUpdate<Object> {
public:
    explicit RacerControllerBase(std::string name);
    RacerControllerBase(const RacerControllerBase&) = default;

    virtual void CheckUserInput() = 0;
    virtual void MoveRight() = 0;
    virtual void MoveLeft() = 0;
    // The origin column lies within the steering bounds.
    virtual bool CheckValidPos() const;
    int Column() const;

    RacerStatus racerStatus { RacerStatus::Idle };
    // The origin columns the car may stand on, set by its manager.
    int leftPosRacer { 3 };
    int rightPosRacer { 6 };

protected:
    void UpdateWhileRunning() override { CheckUserInput(); }
    RacingManagerBase* Manager() const;
    // One step per press of a button or an arrow key; holding does not repeat.
    void CheckPressedInput();
};

} // namespace pixelora
