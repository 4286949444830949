#pragma once

#include "core/Dot.h"
#include "core/Routine.h"

namespace pixelora {

class TankManager;

// A bullet of the tank battle: one dot that steps one cell at a time along its offset and asks
// the manager after every step whether it hit something. What it can hit and its pace are the
// kind's (player or enemy bullet).
class TankBullet : public Dot {
public:
    using Dot::Dot;
    TankBullet(const TankBullet&) = default;

    // Makes a bullet from the template on `cell` (a child of the manager) and sets it flying.
    static void Fire(const Object& bulletTemplate, TankManager& manager, Vector2 cell, Vector2 offset);

    // Flies on along `offset`, or disappears at once while bullets may not fly.
    void Move(Vector2 offset);
    void Remove();

    // The cell the bullet is recorded on in the manager's bullet board, if any.
    bool isRecorded { false };
    Vector2 recordedCell {};

protected:
    // The hit tests of one step, in their order; true when the bullet is spent.
    virtual bool HitsSomething(Vector2 cell) = 0;
    virtual float StepTime() const = 0;
    TankManager& Manager() const { return *manager; }

private:
    Routine MoveProcess(Vector2 offset);

    TankManager* manager { nullptr };
};

} // namespace pixelora
