#pragma once

#include "games/common/HoldRepeat.h"

namespace pixelora {

// The timing of a player tank's buttons: a move button moves at once and, held, again every
// repeat period; the fire button likewise, and no two shots leave closer than the least time
// between shots. Releasing a button lets its next press act at once.
class TankPlayerGates {
public:
    // The hold gate at the start of every move; true when the move goes ahead in this frame.
    bool MoveGateOpens();
    void ReleaseMove() { moveGate.Release(); }
    // The fire gate; true when the shot may be tried in this frame.
    bool FireGateOpens();
    void ReleaseFire() { fireGate.Release(); }

    // A new tank may shoot at once.
    void ArmFirstShot();
    bool ShotIntervalPassed() const;
    void ShotFired() { timerBetween2Bullet = 0.0f; }
    void CountFrame(float frameTime) { timerBetween2Bullet += frameTime; }

    float timerBetween2Bullet { 0.0f };

private:
    HoldRepeat moveGate;
    HoldRepeat fireGate;
};

} // namespace pixelora
