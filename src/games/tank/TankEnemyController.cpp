/*
 * Drives an enemy tank by chained routines. Its first running frame starts one movement and the
 * endless firing; each movement routine ends by calling ControlMovement, which picks and starts
 * the next, so one movement runs at a time. Steps go through MoveOrTurn, where a blocked call
 * leaves the tank as it was but still uses up its step time.
 */
#include "games/tank/TankEnemyController.h"

#include "core/Random.h"
#include "games/tank/TankManager.h"
#include "save/SaveManager.h"

#include <cstdlib>

namespace pixelora {

namespace {

constexpr TankDirection wanderWays[] { TankDirection::Right, TankDirection::Left, TankDirection::Up, TankDirection::Down };

WaitSeconds Step() { return WaitSeconds(SaveManager::tankEnemyRateMoveTimer); }

} // namespace

// Started on the first frame the game runs after the tank was placed, so a tank placed just
// before a pause does not move during it.
void TankEnemyController::UpdateWhileRunning()
{
    if (!begun)
        Begin();
}

void TankEnemyController::Begin()
{
    begun = true;
    direction = TankDirection::Up;
    ControlMovement();
    ControlFire();
}

void TankEnemyController::ControlMovement()
{
    movementDecisions += 1;
    const int level = SaveManager::level;
    // Level 1 always wanders; level 4 hunts when the draw from 0 to 99 is under 30, and from level
    // 11 on each choice is a hunt.
    if (level > 1 && Random::Range(0, 100) < 10 * (level - 1))
        MoveLevel2();
    else
        MoveLevel1();
}

void TankEnemyController::MoveLevel1()
{
    const TankDirection way = wanderWays[Random::Range(0, 4)];
    const int calls = Random::Range(2, 9);
    StartRoutine(WanderProcess(way, calls));
}

void TankEnemyController::MoveLevel2() { StartRoutine(HuntProcess(Random::Range(0, 2) == 0)); }


Routine TankEnemyController::WanderProcess(TankDirection way, int calls)
{
    for (int call = 0; call < calls; ++call) {
        MoveOrTurn(way);
        co_await Step();
    }
    ControlMovement();
}

Routine TankEnemyController::HuntProcess(bool columnsFirst)
{
    const Vector2 player = Manager().GetTankPlayerPos();
    const Vector2 centre = Centre();
    // With the tank at (7, 10) facing up, the player at (4, 6) and columns first, rx is 3 and ry
    // is 4: four calls, a turn left and three steps, then a single call that turns it down.
    const int rx = static_cast<int>(centre.x - player.x);
    const int ry = static_cast<int>(centre.y - player.y);
    // Along the first axis: one call more when the tank must turn first.
    const int along = columnsFirst ? rx : ry;
    const TankDirection towards = columnsFirst ? (rx > 0 ? TankDirection::Left : TankDirection::Right)
                                               : (ry > 0 ? TankDirection::Down : TankDirection::Up);
    if (along != 0) {
        const int calls = std::abs(along) + (direction != towards ? 1 : 0);
        for (int call = 0; call < calls; ++call) {
            MoveOrTurn(towards);
            co_await Step();
        }
    }
    const int across = columnsFirst ? ry : rx;
    if (across != 0) {
        if (columnsFirst)
            MoveOrTurn(across > 0 ? TankDirection::Down : TankDirection::Up);
        else
            MoveOrTurn(across > 0 ? TankDirection::Left : TankDirection::Right);
    }
    co_await Step();
    ControlMovement();
}

void TankEnemyController::ControlFire() { StartRoutine(Fire()); }

Routine TankEnemyController::Fire()
{
    TankManager& board = Manager();
    for (;;) {
        // A new delay is drawn for each shot, and the first shot waits too.
        co_await WaitSeconds(Random::Range(board.minBulletSpawnTimer, board.maxBulletSpawnTimer));
        // No sound: the player hears only its own shots.
        FireAlongFacing();
    }
}

} // namespace pixelora
