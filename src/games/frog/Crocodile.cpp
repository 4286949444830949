/*
 * Drifts one lane of dots as a routine that steps, waits and repeats. Each step moves the dots one
 * by one, enters each in the manager's grid and tests for a hit straight away. The routine ends
 * for good once moveCrocodile is false, so a lane moves again only through a new Move.
 */
#include "games/frog/Crocodile.h"

#include "core/FunctionLibrary.h"
#include "core/Random.h"
#include "games/frog/FrogManager.h"
#include "save/SaveManager.h"

namespace pixelora {

namespace {

constexpr float mostOffsetTimeMove { 0.2f };

} // namespace

Crocodile::Crocodile()
    : Object("Crocodile")
{
}

FrogManager* Crocodile::Manager() const { return dynamic_cast<FrogManager*>(Parent()); }

void Crocodile::Move(Vector2 direction)
{
    m_direction = direction;
    StartRoutine(MoveProcess(direction));
    offsetTimeMove = Random::Range(0.0f, mostOffsetTimeMove);
}

Routine Crocodile::MoveProcess(Vector2 direction)
{
    for (;;) {
        FrogManager* manager = Manager();
        if (manager == nullptr || !manager->moveCrocodile)
            co_return;
        StepDots(*manager, direction);
        co_await WaitSeconds(SaveManager::timeMoveCrocodile + offsetTimeMove);
    }
}

void Crocodile::StepDots(FrogManager& manager, Vector2 direction)
{
    const float width = static_cast<float>(FrogManager::gridWidth);
    for (std::size_t index = 0; index < ChildCount(); ++index) {
        Object& dot = *Child(index);
        const Vector2 from = dot.WorldPosition();
        dot.Translate(direction);
        const float column = FunctionLibrary::Round(dot.WorldPosition().x);
        // At width 10, a dot going right from column 9 reaches 10 and lands on 0; going left from
        // 0 it reaches -1 and lands on 9.
        if (column >= width)
            dot.Translate({ -width, 0.0f });
        else if (column < 0.0f)
            dot.Translate({ width, 0.0f });
        manager.UpdateGridAfterStep(dot, from);
        // After a hit the manager has no frog in play, so the remaining dots finish their step
        // without a second hit.
        if (manager.CheckFrogCollisionVsCrocodile())
            manager.FrogCollisionVsCrocodile();
    }
}

} // namespace pixelora
