#include "games/snake/SnakePlayerController.h"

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

SnakePlayerController::SnakePlayerController()
    : RunningUpdate<Dot>("SnakePlayer")
{
    EnableUpdate();
}

SnakeManagerBase* SnakePlayerController::Manager() const { return dynamic_cast<SnakeManagerBase*>(Parent()); }

double SnakePlayerController::Now() const { return World::Current().Clock().Time(); }

bool SnakePlayerController::IsStepDue() const
{
    return Now() - fall + timeTolerance >= static_cast<double>(SaveManager::snakeRateMoveTimer);
}

void SnakePlayerController::CheckUserInput()
{
    if (snakePlayerStatus == SnakePlayerStatus::EndMove) {
        // A released button: the next due step comes at once.
        snakePlayerStatus = SnakePlayerStatus::Idle;
        moveRepeat.Release();
    }
    if (!CheckDirection(SnakePlayerStatus::MoveRight, SnakePlayerStatus::MoveLeft))
        return;
    if (!CheckDirection(SnakePlayerStatus::MoveLeft, SnakePlayerStatus::MoveRight))
        return;
    if (!CheckDirection(SnakePlayerStatus::MoveUp, SnakePlayerStatus::MoveDown))
        return;
    CheckDirection(SnakePlayerStatus::MoveDown, SnakePlayerStatus::MoveUp);
}

bool SnakePlayerController::CheckDirection(SnakePlayerStatus direction, SnakePlayerStatus opposite)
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

void SnakePlayerController::Move(SnakePlayerStatus direction)
{
    if (!moveRepeat.IsStepDue(0.0f, SaveManager::tankPlayerRateMoveTimer))
        return;
    // Set before the step: the step may destroy this head (a fatal cell, a won level).
    fall = Now();
    if (SnakeManagerBase* manager = Manager())
        manager->RePositionSnake(direction);
}

void SnakePlayerController::PlayMoveSound()
{
    const double now = Now();
    if (now - timePlayMoveAudio >= moveSoundInterval) {
        AudioManager::Instance().PlayMove();
        timePlayMoveAudio = now;
    }
}

} // namespace pixelora
