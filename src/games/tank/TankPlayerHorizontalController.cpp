/*
 * Turns button commands, or the arrow and B keys, into sideways steps and upward shots. In a
 * running frame CheckInput handles a release before the moves and the shot, and last adds the
 * frame's time to the shot interval. Attach must come before the first step or shot, since both
 * use the pointers it stores.
 */
#include "games/tank/TankPlayerHorizontalController.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "games/tank/TankBullet.h"
#include "games/tank/TankManager.h"

namespace pixelora {

void TankPlayerHorizontalController::Attach(TankManager& owner, const Object& bullet)
{
    manager = &owner;
    bulletTemplate = &bullet;
    gates.ArmFirstShot();
}

Vector2 TankPlayerHorizontalController::Centre() const { return FunctionLibrary::Round(LocalPosition()); }

void TankPlayerHorizontalController::CheckInput()
{
    const Keyboard& keys = World::Current().Input();
    // Releasing one arrow frees the gate the two directions share, so the other arrow, if still
    // held, can step in this same frame.
    if (tankMoveStatus == TankMoveStatus::EndMove || keys.GameKeyUp(Key::Right) || keys.GameKeyUp(Key::Left)) {
        tankMoveStatus = TankMoveStatus::Idle;
        gates.ReleaseMove();
    }
    if (tankMoveStatus == TankMoveStatus::MoveRight || keys.GameKey(Key::Right))
        MoveRight();
    if (tankMoveStatus == TankMoveStatus::MoveLeft || keys.GameKey(Key::Left))
        MoveLeft();
    if (tankFireStatus == TankFireStatus::EndFire || keys.GameKeyUp(Key::B)) {
        tankFireStatus = TankFireStatus::Idle;
        gates.ReleaseFire();
    }
    if (tankFireStatus == TankFireStatus::StartFire || keys.GameKey(Key::B))
        Fire();
    gates.CountFrame(World::Current().Clock().DeltaTime());
}

void TankPlayerHorizontalController::MoveRight()
{
    if (gates.MoveGateOpens())
        Step(1.0f);
}

void TankPlayerHorizontalController::MoveLeft()
{
    if (gates.MoveGateOpens())
        Step(-1.0f);
}

// No slot, no spacing and no overlap test: the bottom band is the horizontal tank's alone.
void TankPlayerHorizontalController::Step(float columns)
{
    // Steps first and then tests the rounded centre: from column 8 a step right gives 9, so it is
    // undone and the board stays as it was.
    Translate({ columns, 0.0f });
    const float column = Centre().x;
    if (column < firstColumn || column > lastColumn) {
        Translate({ -columns, 0.0f });
        return;
    }
    manager->UpdateGrid(*this);
}

void TankPlayerHorizontalController::Fire()
{
    if (!gates.FireGateOpens() || !gates.ShotIntervalPassed())
        return;
    const Vector2 up { 0.0f, 1.0f };
    // From a centre of (4, 1) the bullet starts at (4, 2).
    TankBullet::Fire(*bulletTemplate, *manager, Centre() + up, up);
    AudioManager::Instance().PlayMove();
    gates.ShotFired();
}

} // namespace pixelora
