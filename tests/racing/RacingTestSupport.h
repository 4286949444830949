#pragma once

#include "console/Console.h"
#include "core/FunctionLibrary.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "games/racing/RacingManagerBase.h"
#include "platform/CallRecord.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {

// The whole console with a racing game started directly through the registry.
struct RacingConsoleTest : ::testing::Test {
    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-racing-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) };
    std::unique_ptr<Console> console;

    void SetUp() override
    {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        ConsoleOptions options;
        options.dataDirectory = directory;
        console = std::make_unique<Console>(options);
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

    template<typename Manager>
    Manager* Start(PlayGameStatus game, int level = 1, int speed = 1)
    {
        SaveManager::level = level;
        SaveManager::speed = speed;
        SaveManager::ChangeGamesSetting();
        GameManager::Instance().StartGameNumber(game);
        CallRecord::Clear();
        return dynamic_cast<Manager*>(GameManager::Instance().CurrentManager());
    }
    static RacingManagerBase* Current() { return dynamic_cast<RacingManagerBase*>(GameManager::Instance().CurrentManager()); }

    static Vector2 Cell(const Object* object) { return FunctionLibrary::Round(object->LocalPosition()); }
    static int CarColumn(const RacingManagerBase& manager) { return static_cast<int>(Cell(manager.RacerPlayer()).x); }
    static std::string StatusValue() { return GUIManager::Instance().statusGameValue->Text(); }
    static std::string StatusLabel() { return GUIManager::Instance().statusGameLabel->Text(); }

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
