/*
 * Turns button commands and held keys into column steps and shots, once per running update.
 * Buttons only leave a status in the gun, which CheckUserInput reads together with the keys. Steps
 * and shots each pass a HoldRepeat gate, and a shot must also pass the time since the last one and
 * the manager's own refusal.
 */
#include "games/shooting/ShootingGun.h"

#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "games/shooting/ShootingManagerBase.h"
#include "save/SaveManager.h"

namespace pixelora {

ShootingGun::ShootingGun()
    : RunningUpdate<Object>("ShootingGun")
{
    EnableUpdate();
}

float ShootingGun::FireInterval() { return SaveManager::waitFireTimer * 0.5f; }

void ShootingGun::Start()
{
    // A new gun may shoot at once.
    timerBetween2Bullet = FireInterval();
    HideDotsOffScreen();
}

void ShootingGun::HideDotsOffScreen()
{
    for (const std::unique_ptr<Object>& dot : Children()) {
        // World positions are used because each dot stands off from the gun's own column. Dots are
        // hidden, not removed, so they show again when the gun moves back.
        const float column = FunctionLibrary::Round(dot->WorldPosition().x);
        dot->SetActive(column >= 0.0f && column < ShootingManagerBase::gridWidth);
    }
}

ShootingManagerBase* ShootingGun::Manager() const { return dynamic_cast<ShootingManagerBase*>(Parent()); }

int ShootingGun::Column() const { return static_cast<int>(FunctionLibrary::Round(LocalPosition().x)); }

Vector2 ShootingGun::ShotStart() const { return FunctionLibrary::Round(LocalPosition()) + Vector2 { 0.0f, 1.0f }; }

bool ShootingGun::CheckIsValidPosition() const { return Column() >= 0 && Column() < ShootingManagerBase::gridWidth; }

void ShootingGun::CheckUserInput()
{
    const Keyboard& keys = World::Current().Input();
    // Releases are handled before the move tests, so a direction still held starts with a released
    // gate in the same frame.
    if (moveStatus == GunMoveStatus::EndMoveHorizontal || keys.GameKeyUp(Key::Right) || keys.GameKeyUp(Key::Left)) {
        moveStatus = GunMoveStatus::Idle;
        moveRepeat.Release();
    }
    if (moveStatus == GunMoveStatus::MoveRight || keys.GameKey(Key::Right))
        MoveRight();
    if (moveStatus == GunMoveStatus::MoveLeft || keys.GameKey(Key::Left))
        MoveLeft();
    if (fireStatus == GunFireStatus::EndFire || keys.GameKeyUp(Key::B)) {
        fireStatus = GunFireStatus::Idle;
        fireRepeat.Release();
    }
    if (fireStatus == GunFireStatus::StartFire || keys.GameKey(Key::B))
        Fire();
    // Added after Fire, so the frame of a shot already counts towards the next interval.
    timerBetween2Bullet += World::Current().Clock().DeltaTime();
}

void ShootingGun::Move(float columns)
{
    if (!moveRepeat.IsStepDue(0.0f, waitButtonDownTimer))
        return;
    Translate({ columns, 0.0f });
    // Only the gun's own column is tested, after the move: from column 9 a step right gives 10 and
    // is taken back.
    if (!CheckIsValidPosition())
        Translate({ -columns, 0.0f });
    HideDotsOffScreen();
}

void ShootingGun::Fire()
{
    if (!fireRepeat.IsStepDue(0.0f, FireInterval()))
        return;
    // Unlike the repeat gate, this timer is not reset by letting go, so quick taps cannot beat the
    // interval: at 0.2 seconds, a tap 0.1 after a shot does nothing.
    if (timerBetween2Bullet < FireInterval())
        return;
    // The game may refuse the shot; the gate stays used then.
    ShootingManagerBase* manager = Manager();
    if (manager != nullptr && manager->Shoot(ShotStart()))
        timerBetween2Bullet = 0.0f;
}

} // namespace pixelora
