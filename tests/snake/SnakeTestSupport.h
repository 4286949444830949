/*
 * Runs a full console on a temporary directory so that snake tests can start a game, lay out the
 * board and step time by frames. SetUp builds the console, Start picks the level and speed and
 * returns the running manager, and Arrange then moves that manager's snake and food. Sounds reads
 * the call record, which Start has emptied.
 */
#pragma once

#include "console/Console.h"
#include "core/Dot.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "games/snake/SnakeManagerBase.h"
#include "platform/CallRecord.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {

// The whole console with a snake game started directly through the registry.
struct SnakeConsoleTest : ::testing::Test {
    // The test name and process id keep tests running at the same time out of each other's files.
    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-snake-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-"
            + std::to_string(::getpid())) };
    std::unique_ptr<Console> console;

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
        // The console goes first, so its directory still exists while it is being destroyed.
        console.reset();
        std::filesystem::remove_all(directory);
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            console->RunFrame();
    }
    // Rounds a part frame up: 2.51 s is 150.6 frames and runs 151.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.999f)); }

    SnakeManagerBase* Start(PlayGameStatus game, int level = 1, int speed = 1)
    {
        // Level and speed must be set before ChangeGamesSetting, and that before the game starts.
        SaveManager::level = level;
        SaveManager::speed = speed;
        SaveManager::ChangeGamesSetting();
        GameManager::Instance().StartGameNumber(game);
        CallRecord::Clear();
        return Manager();
    }
    // Null when the current manager is not a snake game's.
    SnakeManagerBase* Manager() { return dynamic_cast<SnakeManagerBase*>(GameManager::Instance().CurrentManager()); }

    static Vector2 Cell(const Object* object) { return FunctionLibrary::Round(object->LocalPosition()); }

    // Puts the snake (head first) and the food where a test wants them, growing the body as needed.
    void Arrange(SnakeManagerBase& manager, const std::vector<Vector2>& snake, SnakePlayerStatus direction, Vector2 foodCell)
    {
        // Parts leaves out the head, hence the + 1. The body only grows here, so the list needs a
        // cell for the head and for each existing part.
        while (manager.Parts().size() + 1 < snake.size())
            manager.AppendToListSnake();
        manager.SnakePlayer()->SetLocalPosition(snake.front());
        manager.SnakePlayer()->currentSnakePlayerStatus = direction;
        for (std::size_t index = 0; index < manager.Parts().size(); ++index)
            manager.Parts()[index]->SetLocalPosition(snake[index + 1]);
        manager.Food()->SetLocalPosition(foodCell);
        // The grid is updated only once everything has been moved to its new cell.
        manager.UpdateGrid(*manager.Food());
        for (const ObjectHandle<Object>& part : manager.Parts())
            manager.UpdateGrid(*part.Get());
        manager.UpdateGrid(*manager.SnakePlayer());
    }

    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> operations;
        for (const auto& entry : CallRecord::Take())
            operations.push_back(entry.operation);
        return operations;
    }
    static bool Contains(const std::vector<std::string>& list, const std::string& item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

} // namespace pixelora
