#pragma once

#include "../support/GameConsoleTest.h"

#include "core/Dot.h"
#include "core/World.h"
#include "games/ball/BallGameManager.h"
#include "screen/GUIManager.h"

#include <memory>
#include <string>
#include <vector>

namespace pixelora {

// A ball game started directly through the registry, with its high scores at 0.
struct BallConsoleTest : GameConsoleTest {
    // 0.285 s, the step time at speed 1, in whole frames.
    static constexpr int stepFrames { 18 };

    BallGameManager* Start(PlayGameStatus game, int level = 1, int speed = 1)
    {
        SaveManager::highScoreBrickBreaker = 0;
        SaveManager::highScorePingPong = 0;
        return dynamic_cast<BallGameManager*>(StartGameAt(game, level, speed));
    }

    static Vector2 Cell(const Object* object) { return FunctionLibrary::Round(object->WorldPosition()); }

    // Replaces the layout's dots (ping pong: its obstacle group's) by dots on these cells.
    static void SetDots(BallGameManager& manager, const std::vector<Vector2>& cells)
    {
        Object* layout = manager.Obstacle();
        Object* group = layout->ChildCount() > 0 && !layout->Child(0)->IsDot() ? layout->Child(0) : layout;
        for (const auto& dot : group->Children())
            World::Current().Destroy(dot.get());
        for (const Vector2 cell : cells) {
            auto dot = std::make_unique<Dot>();
            dot->SetLocalPosition(cell);
            World::Current().Add(std::move(dot), group);
        }
        manager.Grid().ClearAll();
        manager.Grid().UpdateGrid(*layout);
    }

    // Sends the ball from `cell` in `direction`: its step routine starts there, as after a launch.
    static void Send(BallGameManager& manager, Vector2 cell, BallDirection direction)
    {
        manager.firstPlay = false;
        BallController* ball = manager.Ball();
        ball->SetLocalPosition(cell);
        ball->direction = direction;
        ball->Move();
    }

    static std::string StatusValue() { return GUIManager::Instance().statusGameValue->Text(); }
};

} // namespace pixelora
