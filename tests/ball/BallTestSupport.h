#pragma once

#include "console/Console.h"
#include "core/Dot.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "games/ball/BallGameManager.h"
#include "platform/CallRecord.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {

// The whole console with a ball game started directly through the registry.
struct BallConsoleTest : ::testing::Test {
    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-ball-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-"
            + std::to_string(getpid())) };
    std::unique_ptr<Console> console;

    // 0.285 s, the step time at speed 1, in whole frames.
    static constexpr int stepFrames { 18 };

    void SetUp() override
    {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        ConsoleOptions options;
        options.dataDirectory = directory;
        console = std::make_unique<Console>(options);
        // A second of game time first, as after the logo and the selection.
        Frames(60);
    }
    void TearDown() override
    {
        console.reset();
        std::filesystem::remove_all(directory);
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            console->RunFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.999f)); }

    BallGameManager* Start(PlayGameStatus game, int level = 1, int speed = 1)
    {
        SaveManager::level = level;
        SaveManager::speed = speed;
        SaveManager::highScoreBrickBreaker = 0;
        SaveManager::highScorePingPong = 0;
        SaveManager::ChangeGamesSetting();
        GameManager::Instance().StartGameNumber(game);
        CallRecord::Clear();
        return Manager();
    }
    static BallGameManager* Manager() { return dynamic_cast<BallGameManager*>(GameManager::Instance().CurrentManager()); }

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

    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> operations;
        for (const auto& entry : CallRecord::Take())
            operations.push_back(entry.operation);
        return operations;
    }
    static int Count(const std::vector<std::string>& list, const std::string& item)
    {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    static std::string StatusValue() { return GUIManager::Instance().statusGameValue->Text(); }
};

} // namespace pixelora
