#pragma once

#include "core/Object.h"
#include "games/common/HoldRepeat.h"
#include "games/common/RunningUpdate.h"
#include "games/shooting/ShootingGunStatus.h"

namespace pixelora {

class ShootingManagerBase;

// The gun of both shooting games: a group of dots whose position stands on row 0. It moves one
// column at a time on the buttons or the arrow keys and fires on the fire button or the B key;
// what a shot is belongs to the game (Shoot).
class ShootingGun : public RunningUpdate<Object> {
public:
    static constexpr float waitButtonDownTimer { 0.075f };

    explicit ShootingGun(std::string name);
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
    // The game's shot from ShotStart(), once the gates have let it through; false when the game
    // refuses it (the gate stays used).
    virtual bool Shoot() = 0;
    ShootingManagerBase* Manager() const;

private:
    void Move(float columns);
    // At the edges part of the gun stands off the ten columns; it is not drawn there (the
    // eleventh column is the brick puzzle's).
    void HideDotsOffScreen();
};

} // namespace pixelora
