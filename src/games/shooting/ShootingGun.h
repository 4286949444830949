#pragma once

#include "core/Object.h"
#include "games/common/HoldRepeat.h"
#include "games/common/RunningUpdate.h"
#include "games/shooting/ShootingGunStatus.h"

namespace pixelora {

class ShootingManagerBase;

// The gun of both shooting games (the shooting player and the supplement shooting player): a
// group of dots whose position stands on row 0. It moves one column at a time on the buttons or
// the arrow keys and fires on the fire button or the B key; what a shot is belongs to the game
// (ShootingManagerBase::Shoot).
class ShootingGun : public RunningUpdate<Object> {
public:
    static constexpr float waitButtonDownTimer { 0.075f };

    ShootingGun();
    ShootingGun(const ShootingGun&) = default;

    void CheckUserInput();
    void MoveRight() { Move(1.0f); }
    void MoveLeft() { Move(-1.0f); }
    // The gun's column is on the board (it does not look at the dots).
    bool CheckIsValidPosition() const;
    void Fire();

    // The cell where its shots start, one row above its position.
    Vector2 ShotStart() const;
    int Column() const;
    // Least time between shots, also the repeat period of a held fire button.
    static float FireInterval();

    GunMoveStatus moveStatus { GunMoveStatus::Idle };
    GunFireStatus fireStatus { GunFireStatus::Idle };
    HoldRepeat moveRepeat;
    HoldRepeat fireRepeat;
    float timerBetween2Bullet { 0.0f };

protected:
    void Start() override;
    void UpdateWhileRunning() override { CheckUserInput(); }

private:
    ShootingManagerBase* Manager() const;
    void Move(float columns);
    // At the edges part of the gun stands off the ten columns; it is not drawn there (the
    // eleventh column is the brick puzzle's).
    void HideDotsOffScreen();

    PIXELORA_CLONEABLE(ShootingGun)
};

} // namespace pixelora
