/*
 * Turns the buttons' commands and the arrow keys into whole-column steps of the racket. Each
 * running update goes through CheckUserInput, which settles the status, steps through Move and
 * then has the manager test for collisions on both sides. Move shifts the racket and the manager's
 * ball together and takes both back when a dot would leave the board.
 */
#include "games/ball/RacketPlayer.h"

#include "audio/AudioManager.h"
#include "core/FunctionLibrary.h"
#include "core/World.h"
#include "games/ball/BallGameManager.h"
#include "games/ball/BallSetup.h"

namespace pixelora {

RacketPlayer::RacketPlayer(std::string name)
    : RunningUpdate<Object>(std::move(name))
{
    EnableUpdate();
}

BallGameManager* RacketPlayer::Manager() const { return dynamic_cast<BallGameManager*>(Parent()); }

const Object* RacketPlayer::EdgeDot(int index) const
{
    // The negative test comes first because the cast to size_t would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= ChildCount())
        return nullptr;
    return Child(static_cast<std::size_t>(index));
}

void RacketPlayer::CheckUserInput()
{
    BallGameManager* manager = Manager();
    if (!handlesInput || manager == nullptr)
        return;
    const Keyboard& keys = World::Current().Input();
    // A release is handled before the directions, so a key still held on the other side can set a
    // new direction in the same update.
    if (racketPlayerStatus == RacketPlayerStatus::EndMove || keys.GameKeyUp(Key::Right) || keys.GameKeyUp(Key::Left)) {
        racketPlayerStatus = RacketPlayerStatus::Idle;
        moveRepeat.Release();
    }
    if (racketPlayerStatus == RacketPlayerStatus::MoveRight || keys.GameKey(Key::Right)) {
        racketPlayerStatus = RacketPlayerStatus::MoveRight;
        MoveRight();
    }
    if (racketPlayerStatus == RacketPlayerStatus::MoveLeft || keys.GameKey(Key::Left)) {
        racketPlayerStatus = RacketPlayerStatus::MoveLeft;
        MoveLeft();
    }
    manager->CheckCollisionWhenMoveRight();
    manager->CheckCollisionWhenMoveLeft();
}

void RacketPlayer::Move(int columns)
{
    if (!moveRepeat.IsStepDue(0.0f, waitButtonDownTimer))
        return;
    BallGameManager* manager = Manager();
    const Vector2 step { static_cast<float>(columns), 0.0f };
    Translate(step);
    // The ball is shifted before the edge test, so a refused step has to undo both moves.
    manager->ChangeBallHorizontalPos(columns);
    if (CheckIsValidPosition()) {
        AudioManager::Instance().PlayMove();
        return;
    }
    // Against the edge: back, and still until the button is pressed again.
    racketPlayerStatus = RacketPlayerStatus::Idle;
    Translate(step * -1.0f);
    manager->ChangeBallHorizontalPos(-columns);
}

bool RacketPlayer::CheckIsValidPosition() const
{
    const std::size_t count = std::min<std::size_t>(ChildCount(), BallSetup::racketDotCount);
    for (std::size_t index = 0; index < count; ++index) {
        // Rounding makes the test work on whole columns, from 0 to boardWidth - 1, even if the
        // position has drifted slightly.
        const float column = FunctionLibrary::Round(Child(index)->WorldPosition().x);
        if (column < 0.0f || column >= static_cast<float>(BallSetup::boardWidth))
            return false;
    }
    return true;
}

} // namespace pixelora
