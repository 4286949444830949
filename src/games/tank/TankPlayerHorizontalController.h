#pragma once

#include "core/Object.h"
#include "games/common/RunningUpdate.h"
#include "games/tank/TankFireStatus.h"
#include "games/tank/TankMoveStatus.h"
#include "games/tank/TankPlayerGates.h"

namespace pixelora {

class TankManager;

// The player's tank of the boss fight: it only moves left and right along the bottom, its
// centre within columns 1 to 8, and only fires up.
class TankPlayerHorizontalController : public RunningUpdate<Object> {
public:
    static constexpr float firstColumn { 1.0f };
    static constexpr float lastColumn { 8.0f };

    TankPlayerHorizontalController()
        : RunningUpdate<Object>("TankPlayerHorizontal")
    {
        EnableUpdate();
    }
    TankPlayerHorizontalController(const TankPlayerHorizontalController&) = default;

    void Attach(TankManager& owner, const Object& bullet);

    void CheckInput();
    void MoveRight();
    void MoveLeft();
    void Fire();
    Vector2 Centre() const;

    TankMoveStatus tankMoveStatus { TankMoveStatus::Idle };
    TankFireStatus tankFireStatus { TankFireStatus::Idle };
    TankPlayerGates gates;

protected:
    void UpdateWhileRunning() override { CheckInput(); }

private:
    void Step(float columns);

    TankManager* manager { nullptr };
    const Object* bulletTemplate { nullptr };

    PIXELORA_CLONEABLE(TankPlayerHorizontalController)
};

} // namespace pixelora
