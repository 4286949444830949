#pragma once

#include "core/Routine.h"
#include "games/tank/TankController.h"

namespace pixelora {

// An enemy tank of a wave: it wanders in runs of random length or, more often the higher the
// level, hunts the player's position, and fires along its facing at random intervals.
class TankEnemyController : public TankController {
public:
    TankEnemyController()
        : TankController("TankEnemy")
    {
        EnableUpdate();
    }
    TankEnemyController(const TankEnemyController&) = default;

    // Facing up, the first movement and the firing; on the tank's first running frame.
    void Begin();
    // Chooses and starts the next movement routine: a wander, or a hunt at a chance that grows
    // with the level.
    void ControlMovement();
    void MoveLevel1();
    void MoveLevel2();
    void ControlFire();

    void MoveRight() { MoveOrTurn(TankDirection::Right); }
    void MoveLeft() { MoveOrTurn(TankDirection::Left); }
    void MoveUp() { MoveOrTurn(TankDirection::Up); }
    void MoveDown() { MoveOrTurn(TankDirection::Down); }

    // A run of `calls` moves the same way, one per step time (the first may only turn the tank).
    Routine WanderProcess(TankDirection way, int calls);
    // Runs along one axis to where the player stood when the hunt began, then one call on the
    // other axis; every call waits a step, the closing one too, so a hunt always takes time.
    Routine HuntProcess(bool columnsFirst);
    Routine Fire();

    bool begun { false };
    // How often the tank has chosen a movement.
    int movementDecisions { 0 };

protected:
    void UpdateWhileRunning() override;


    PIXELORA_CLONEABLE(TankEnemyController)
};

} // namespace pixelora
