#include "games/tank/TankPlayerController.h"

#include "audio/AudioManager.h"
#include "core/World.h"

namespace pixelora {

void TankPlayerController::CheckInput()
{
    const Keyboard& keys = World::Current().Input();
    if (tankMoveStatus == TankMoveStatus::EndMove || keys.GameKeyUp(Key::Right) || keys.GameKeyUp(Key::Left)
        || keys.GameKeyUp(Key::Up) || keys.GameKeyUp(Key::Down)) {
        tankMoveStatus = TankMoveStatus::Idle;
        gates.ReleaseMove();
    }
    // Several held keys may each move in one frame, as on the console.
    if (tankMoveStatus == TankMoveStatus::MoveRight || keys.GameKey(Key::Right))
        MoveRight();
    if (tankMoveStatus == TankMoveStatus::MoveLeft || keys.GameKey(Key::Left))
        MoveLeft();
    if (tankMoveStatus == TankMoveStatus::MoveUp || keys.GameKey(Key::Up))
        MoveUp();
    if (tankMoveStatus == TankMoveStatus::MoveDown || keys.GameKey(Key::Down))
        MoveDown();
    if (tankFireStatus == TankFireStatus::EndFire || keys.GameKeyUp(Key::B)) {
        tankFireStatus = TankFireStatus::Idle;
        gates.ReleaseFire();
    }
    if (tankFireStatus == TankFireStatus::StartFire || keys.GameKey(Key::B))
        Fire();
    gates.CountFrame(World::Current().Clock().DeltaTime());
}

void TankPlayerController::MoveRight() { MoveWhenGateOpens(TankDirection::Right); }
void TankPlayerController::MoveLeft() { MoveWhenGateOpens(TankDirection::Left); }
void TankPlayerController::MoveUp() { MoveWhenGateOpens(TankDirection::Up); }
void TankPlayerController::MoveDown() { MoveWhenGateOpens(TankDirection::Down); }

void TankPlayerController::MoveWhenGateOpens(TankDirection target)
{
    if (gates.MoveGateOpens())
        MoveOrTurn(target);
}

void TankPlayerController::Fire()
{
    if (!gates.FireGateOpens() || !gates.ShotIntervalPassed())
        return;
    // The shot's first step may end the wave and clear the board, this tank with it; the tank's
    // memory lasts until the end of the frame, so its own fields may still be written.
    FireAlongFacing();
    AudioManager::Instance().PlayMove();
    gates.ShotFired();
}

} // namespace pixelora
