#include "games/snake/SnakePlayerControllerBase.h"

#include "audio/AudioManager.h"
#include "core/World.h"
#include "games/snake/SnakeManagerBase.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

constexpr double moveSoundInterval { 0.2 };
// Game times are whole frames times 1/60 s, and their difference can come out a hair short of
// the interval it spans (1 s after some frames), which would hold a due step back by a frame.
constexpr double timeTolerance { 1e-6 };

} // namespace

SnakePlayerControllerBase::SnakePlayerControllerBase()
    : Dot("SnakePlayer")
{
    EnableUpdate();
}

void SnakePlayerControllerBase::Update()
{
    // Per-frame handlers run during a pause too; a paused snake must not take a pending step.
    if (!World::Current().Clock().IsStopped())
        CheckUserInput();
}

double SnakePlayerControllerBase::Now() const { return World::Current().Clock().Time(); }

bool SnakePlayerControllerBase::IsStepDue() const
{
    return Now() - fall + timeTolerance >= static_cast<double>(SaveManager::snakeRateMoveTimer);
}

void SnakePlayerControllerBase::CheckUserInput()
{
    if (snakePlayerStatus == SnakePlayerStatus::EndMove) {
        // A released button: the next due step comes at once.
        snakePlayerStatus = SnakePlayerStatus::Idle;
        moveImmediate = true;
        moveTimer = 0.0f;
    }
    if (!CheckDirection(SnakePlayerStatus::MoveRight, SnakePlayerStatus::MoveLeft))
        return;
    if (!CheckDirection(SnakePlayerStatus::MoveLeft, SnakePlayerStatus::MoveRight))
        return;
    if (!CheckDirection(SnakePlayerStatus::MoveUp, SnakePlayerStatus::MoveDown))
        return;
    CheckDirection(SnakePlayerStatus::MoveDown, SnakePlayerStatus::MoveUp);
}

bool SnakePlayerControllerBase::CheckDirection(SnakePlayerStatus direction, SnakePlayerStatus opposite)
{
    if (snakePlayerStatus == direction) {
        // A command against the direction of travel is ignored.
        if (currentSnakePlayerStatus == opposite)
            return true;
        currentSnakePlayerStatus = direction;
    } else if (currentSnakePlayerStatus != direction || !IsStepDue()) {
        return true;
    }
    Move(direction);
    PlayMoveSound();
    return IsAlive();
}

void SnakePlayerControllerBase::Move(SnakePlayerStatus direction)
{
    if (moveImmediate) {
        moveImmediate = false;
    } else if (moveTimer < SaveManager::tankPlayerRateMoveTimer) {
        moveTimer += World::Current().Clock().DeltaTime();
        return;
    }
    moveTimer = 0.0f;
    // Set before the step: the step may destroy this head (a fatal cell, a won level).
    fall = Now();
    if (SnakeManagerBase* manager = Manager())
        manager->RePositionSnake(direction);
}

void SnakePlayerControllerBase::PlayMoveSound()
{
    const double now = Now();
    if (now - timePlayMoveAudio >= moveSoundInterval) {
        AudioManager::Instance().PlayMove();
        timePlayMoveAudio = now;
    }
}

} // namespace pixelora
