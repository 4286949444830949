#pragma once

// The whole console on a data directory of its own, with one game started directly through the
// registry: the fixture a game family's tests derive from. The directory is named after the test
// and the process, so runs in other worktrees at the same time do not share it.

#include "ConsoleSteps.h"
#include "console/Console.h"
#include "core/GameManager.h"
#include "platform/CallRecord.h"
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {

struct GameConsoleTest : ::testing::Test {
    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-game-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name())
            + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid())) };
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
        console.reset();
        std::filesystem::remove_all(directory);
    }

    void Frames(int count) { testing::RunFrames(*console, count); }
    // A console button pressed for a frame, then released for a frame.
    void Tap(const std::string& button) { testing::TapAndRun(*console, button); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.999f)); }

    // Starts a game at a level and speed (the step times computed for them), the sound record
    // emptied; the game's manager.
    static GameManagerBase* StartGameAt(PlayGameStatus game, int level, int speed)
    {
        SaveManager::level = level;
        SaveManager::speed = speed;
        SaveManager::ChangeGamesSetting();
        GameManager::Instance().StartGameNumber(game);
        CallRecord::Clear();
        return GameManager::Instance().CurrentManager();
    }

    // The sound and vibration calls since the last look.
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
};

} // namespace pixelora
