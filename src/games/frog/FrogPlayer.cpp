/*
 * Moves the frog by button command or arrow key and reports hits and crossings to its manager.
 * Each hop changes the position first and then asks the manager's grid about the new cell. A hop
 * can destroy this frog or end its play, so the input loop checks for both before it looks at the
 * next direction.
 */
#include "games/frog/FrogPlayer.h"

#include "audio/AudioManager.h"
#include "core/Dot.h"
#include "core/FunctionLibrary.h"
#include "core/Keyboard.h"
#include "core/World.h"
#include "games/frog/FrogManager.h"

#include <array>

namespace pixelora {

namespace {

// Lanes lie two rows apart, so hops from row 0 land exactly on them: with 4 lanes the frog visits
// rows 2, 4, 6 and 8, then the bank on 10.
constexpr float hopRows { 2.0f };

struct Hop {
    FrogMoveStatus status;
    Key key;
    void (FrogPlayer::*move)();
};

// The order the handler looks at them in, each once per frame.
constexpr std::array<Hop, 4> hops { {
    { FrogMoveStatus::MoveRight, Key::Right, &FrogPlayer::MoveRight },
    { FrogMoveStatus::MoveLeft, Key::Left, &FrogPlayer::MoveLeft },
    { FrogMoveStatus::MoveUp, Key::Up, &FrogPlayer::MoveUp },
    { FrogMoveStatus::MoveDown, Key::Down, &FrogPlayer::MoveDown },
} };

} // namespace

FrogPlayer::FrogPlayer()
    : RunningUpdate<Object>("FrogPlayer")
{
    EnableUpdate();
    AddChild(std::make_unique<Dot>("FrogDot"));
}

FrogManager* FrogPlayer::Manager() const { return dynamic_cast<FrogManager*>(Parent()); }

Object* FrogPlayer::FrogDot() const { return ChildCount() > 0 ? Child(0) : nullptr; }

void FrogPlayer::CheckInput()
{
    if (crossed)
        return;
    const Keyboard& keys = World::Current().Input();
    for (const Hop& hop : hops) {
        const bool commanded = frogMoveStatus == hop.status;
        if (!commanded && !keys.GameKeyDown(hop.key))
            continue;
        // Cleared before the hop so that one press gives one hop; a command and its key in the
        // same frame also make a single hop.
        if (commanded)
            frogMoveStatus = FrogMoveStatus::Idle;
        (this->*hop.move)();
        // A frog that died or crossed with this hop takes no further hop in this frame.
        if (!IsAlive() || crossed)
            return;
    }
}

bool FrogPlayer::CheckIsValidPosition() const
{
    const Vector2 cell = FunctionLibrary::Round(LocalPosition());
    // There is no upper limit on the row, as only sideways and downward hops are tested here.
    return cell.x >= 0.0f && cell.x < static_cast<float>(FrogManager::gridWidth) && cell.y >= 0.0f;
}

void FrogPlayer::MoveRight() { HopWithinField({ 1.0f, 0.0f }); }
void FrogPlayer::MoveLeft() { HopWithinField({ -1.0f, 0.0f }); }
void FrogPlayer::MoveDown() { HopWithinField({ 0.0f, -hopRows }); }

void FrogPlayer::HopWithinField(Vector2 step)
{
    FrogManager* manager = Manager();
    if (manager == nullptr)
        return;
    Translate(step);
    if (!CheckIsValidPosition()) {
        Translate(step * -1.0f);
        return;
    }
    if (manager->CheckFrogCollisionVsCrocodile())
        manager->FrogCollisionVsCrocodile();
    else
        AudioManager::Instance().PlayMove();
}

void FrogPlayer::MoveUp()
{
    FrogManager* manager = Manager();
    if (manager == nullptr)
        return;
    // Up needs no test: the far bank stops the frog before the top of the field.
    Translate({ 0.0f, hopRows });
    // Tested before the bank row, so landing on a bank cell held by a crossed frog costs a life
    // instead of counting as a crossing.
    if (manager->CheckFrogCollisionVsCrocodile()) {
        manager->FrogCollisionVsCrocodile();
        return;
    }
    if (static_cast<int>(FunctionLibrary::Round(LocalPosition().y)) == manager->FarBankRow())
        Cross(*manager);
    else
        AudioManager::Instance().PlayMove();
}

void FrogPlayer::Cross(FrogManager& manager)
{
    crossed = true;
    manager.UpdateGrid(*this);
    AudioManager::Instance().PlayLineClear();
    StopAnimation();
    // Must stay last: the manager may destroy this frog here, and the grid entry and steady dot
    // have to be in place before the next frog spawns.
    manager.UpdateListFrogPlayer(*this);
}

void FrogPlayer::PlayAnimation()
{
    // Ends an earlier blink first, or two routines would switch the same dot on and off.
    StopAllRoutines();
    StartRoutine(BlinkProcess());
}

void FrogPlayer::StopAnimation()
{
    StopAllRoutines();
    if (Object* dot = FrogDot())
        dot->SetActive(true);
}

Routine FrogPlayer::BlinkProcess()
{
    for (;;) {
        if (Object* dot = FrogDot())
            dot->SetActive(true);
        co_await WaitSeconds(blinkShownSeconds);
        if (Object* dot = FrogDot())
            dot->SetActive(false);
        co_await WaitSeconds(blinkHiddenSeconds);
    }
}

} // namespace pixelora
