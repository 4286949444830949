/*
 * Moves, turns and fires a tank on the manager's board. A step or turn is first applied to the
 * tank itself, then tested by the manager, and either entered in the grid or taken back, so a
 * refused one leaves the grid untouched. The rotation decides whether a call steps or turns, while
 * shots follow the direction field. Attach has to come before any move or shot, because both use
 * the stored pointers.
 */
#include "games/tank/TankController.h"

#include "core/FunctionLibrary.h"
#include "games/tank/TankBullet.h"
#include "games/tank/TankManager.h"


namespace pixelora {

namespace {

TankDirection DirectionOfAngle(int angle)
{
    switch (angle) {
    case 90: return TankDirection::Left;
    case 180: return TankDirection::Down;
    case 270: return TankDirection::Right;
    default: return TankDirection::Up;
    }
}

} // namespace

void TankController::Attach(TankManager& owner, const Object& bullet)
{
    manager = &owner;
    bulletTemplate = &bullet;
}

Vector2 TankController::Centre() const { return FunctionLibrary::Round(LocalPosition()); }

int TankController::FacingAngle() const
{
    const int angle = static_cast<int>(FunctionLibrary::Round(LocalRotation()));
    // The second remainder brings negative angles into range: -90 gives -90 + 360 = 270, which is
    // Right.
    return ((angle % 360) + 360) % 360;
}

void TankController::SetFacing(TankDirection facing)
{
    SetLocalRotation(static_cast<float>(AngleOf(facing)));
    direction = facing;
}

void TankController::MoveOrTurn(TankDirection target)
{
    TankManager& board = Manager();
    if (FacingAngle() == AngleOf(target)) {
        const Vector2 step = StepOf(target);
        Translate(step);
        // The grid still holds the tank's old cells here; the overlap test skips dots whose parent
        // is this tank, so they do not block the step.
        if (board.CheckIsValidPosition(*this, tankType)) {
            board.UpdateGrid(*this);
            board.UpdateArrayTankPos(tankType, LocalPosition());
        } else {
            Translate(step * -1.0f);
        }
        return;
    }
    if (IsTurnBlocked(target))
        return;
    const float rememberedAngle = LocalRotation();
    SetLocalRotation(static_cast<float>(AngleOf(target)));
    if (!board.CheckIsValidPosition(*this, tankType)) {
        SetLocalRotation(rememberedAngle);
        return;
    }
    // The centre stays put in a turn, so arrayTankPos needs no change.
    board.UpdateGrid(*this);
    direction = target;
}

// A quarter turn needs the corner between the old and the new front free; a half turn is refused
// only when both corners of the side the tank faced are taken. The tank's own dots count too.
bool TankController::IsTurnBlocked(TankDirection target) const
{
    const Vector2 centre = Centre();
    const Vector2 front = StepOf(DirectionOfAngle(FacingAngle()));
    const Vector2 wanted = StepOf(target);
    const TankManager& board = Manager();
    const auto taken = [&](Vector2 offset) { return board.Lookup(centre + offset) != nullptr; };
    if (front + wanted == Vector2 {}) {
        // Facing up, front is (0, 1) and side (-1, 0), so the corners are (-1, 1) and (1, 1).
        const Vector2 side { -front.y, front.x };
        return taken(front + side) && taken(front - side);
    }
    return taken(front + wanted);
}

void TankController::FireAlongFacing() const
{
    const Vector2 offset = StepOf(direction);
    TankBullet::Fire(*bulletTemplate, Manager(), Centre() + offset, offset);
}

} // namespace pixelora
