#pragma once

#include "core/Object.h"
#include "games/common/RunningUpdate.h"
#include "games/tank/TankDirection.h"
#include "games/tank/TankType.h"

namespace pixelora {

class TankManager;

// What the player tank and the enemy tanks share: a centre cell, a facing, the dots of the shape
// as children (turned with the facing), and the step that moves one cell along the facing or
// else turns on the spot. A step that would leave the board, overlap another tank or come too
// close to one is undone.
class TankController : public RunningUpdate<Object> {
public:
    using RunningUpdate<Object>::RunningUpdate;
    TankController(const TankController&) = default;

    // Called by the manager right after it made the tank from its template.
    void Attach(TankManager& owner, const Object& bullet);

    Vector2 Centre() const;
    // The facing angle, rounded to a whole degree, 0 to 359.
    int FacingAngle() const;
    void SetFacing(TankDirection facing);

    // One cell towards `target` when the tank already faces it, otherwise a turn to face it.
    void MoveOrTurn(TankDirection target);

    TankType tankType { TankType::Player };
    TankDirection direction { TankDirection::Up };

    // A bullet from the cell next to the centre along the facing.
    void FireAlongFacing() const;

protected:
    TankManager& Manager() const { return *manager; }

    TankManager* manager { nullptr };
    const Object* bulletTemplate { nullptr };

private:
    bool IsTurnBlocked(TankDirection target) const;
};

} // namespace pixelora
