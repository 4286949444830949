#include "games/tank/TankPlayerGates.h"

#include "save/SaveManager.h"

namespace pixelora {

// No hold delay before the repeats: the counter gathers frame time from the first held frame.
bool TankPlayerGates::MoveGateOpens() { return moveGate.IsStepDue(0.0f, SaveManager::tankPlayerRateMoveTimer); }

bool TankPlayerGates::FireGateOpens() { return fireGate.IsStepDue(0.0f, SaveManager::waitFireTimer); }

void TankPlayerGates::ArmFirstShot() { timerBetween2Bullet = SaveManager::waitFireTimer; }

bool TankPlayerGates::ShotIntervalPassed() const { return timerBetween2Bullet >= SaveManager::waitFireTimer; }

} // namespace pixelora
