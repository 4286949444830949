#pragma once

#include "games/tank/TankController.h"
#include "games/tank/TankFireStatus.h"
#include "games/tank/TankMoveStatus.h"
#include "games/tank/TankPlayerGates.h"

namespace pixelora {

// The player's tank in a wave: the buttons' commands (or the arrow and B keys) move, turn and
// fire it, one cell or one shot at a time.
class TankPlayerController : public TankController {
public:
    TankPlayerController()
        : TankController("TankPlayer")
    {
        EnableUpdate();
    }
    TankPlayerController(const TankPlayerController&) = default;

    void CheckInput();
    void MoveRight();
    void MoveLeft();
    void MoveUp();
    void MoveDown();
    void Fire();

    TankMoveStatus tankMoveStatus { TankMoveStatus::Idle };
    TankFireStatus tankFireStatus { TankFireStatus::Idle };
    TankPlayerGates gates;

protected:
    void UpdateWhileRunning() override { CheckInput(); }

private:
    void MoveWhenGateOpens(TankDirection target);

    PIXELORA_CLONEABLE(TankPlayerController)
};

} // namespace pixelora
