#pragma once

#include "core/Object.h"
#include "core/Routine.h"
#include "games/common/RunningUpdate.h"

namespace pixelora {

class TankManager;

// The boss of the boss fight: it slides left and right at the top in runs of 2 to 4 steps, its
// centre within columns 1 to 8, and fires straight down once a second.
class TankEnemyBossController : public RunningUpdate<Object> {
public:
    static constexpr float firstColumn { 1.0f };
    static constexpr float lastColumn { 8.0f };
    // The boss's own lowest dot, where its shots start; only a hit there hurts it.
    static constexpr Vector2 muzzle { 0.0f, -3.0f };
    static constexpr float firePeriod { 1.0f };

    TankEnemyBossController()
        : RunningUpdate<Object>("TankEnemyBoss")
    {
        EnableUpdate();
    }
    TankEnemyBossController(const TankEnemyBossController&) = default;

    void Attach(TankManager& owner, const Object& bullet);
    void Begin();
    void ControlMovement();
    void ControlFire();
    void MoveRight();
    void MoveLeft();
    Routine Move();
    Routine Fire();
    Vector2 Centre() const;

    bool begun { false };

protected:
    void UpdateWhileRunning() override;

private:
    void Step(float columns);

    TankManager* manager { nullptr };
    const Object* bulletTemplate { nullptr };

    PIXELORA_CLONEABLE(TankEnemyBossController)
};

} // namespace pixelora
