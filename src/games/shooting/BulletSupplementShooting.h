#pragma once

#include "core/Dot.h"
#include "core/Routine.h"

namespace pixelora {

class SupplementShootingManager;

// A shot of supplement shooting: it flies one row a frame until it meets the mass or the top
// edge, and sticks there as a dot of the mass. It stands still while a row is being cleared.
class BulletSupplementShooting : public Dot {
public:
    BulletSupplementShooting()
        : Dot("BulletSupplementShooting")
    {
    }

    // Starts the flight; its first step is taken at once.
    void Move(Vector2 direction);

private:
    Routine MoveProcess(Vector2 direction);
    void Stick(SupplementShootingManager& manager, Vector2 direction);
};

} // namespace pixelora
