#pragma once

#include "core/Dot.h"
#include "core/Routine.h"

namespace pixelora {

class ShootingPlayersManager;

// A shot of shooting players: it flies one row a frame and knocks out the first dot it meets,
// leaves the screen at the top, or takes the enemy bullet with it.
class BulletShootingPlayer : public Dot {
public:
    BulletShootingPlayer()
        : Dot("BulletShootingPlayer")
    {
    }

    // Starts the flight; its first step is taken at once.
    void Move(Vector2 direction);
    // The shot is still on the screen.
    bool CheckIsValidPosition() const;

private:
    Routine MoveProcess(Vector2 direction);
    // One step; false once the flight has ended.
    bool Step(ShootingPlayersManager& manager, Vector2 direction);
};

} // namespace pixelora
