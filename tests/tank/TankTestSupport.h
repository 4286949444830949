/*
 * Gives the tank tests a full console with its own data directory, and helpers to start a game,
 * place tanks and read back the outcome. SetUp builds the console and runs a second of frames; a
 * test then calls Start or StartQuiet, arranges the board, advances time with Frames or Seconds
 * and inspects the manager. Level, speed and the recorded calls are reached through statics, so
 * Start sets or clears them each time.
 */
#pragma once

#include "console/Console.h"
#include "core/GameManager.h"
#include "core/World.h"
#include "games/tank/TankBullet.h"
#include "games/tank/TankEnemyBossController.h"
#include "games/tank/TankEnemyController.h"
#include "games/tank/TankManager.h"
#include "games/tank/TankPlayerController.h"
#include "games/tank/TankPlayerHorizontalController.h"
#include "platform/CallRecord.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "screen/UIElement.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pixelora {

// The whole console with tank battle started directly through the registry.
struct TankConsoleTest : ::testing::Test {
    // The test's name and the process id keep tests that run in parallel processes out of each
    // other's files.
    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-tank-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-"
            + std::to_string(getpid())) };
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
        // The console goes first, so that it is never left running on a deleted directory.
        console.reset();
        std::filesystem::remove_all(directory);
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            console->RunFrame();
    }
    // Rounds a part of a frame up: 0.01 s is 0.6 frames and runs 1, while 1.2 s runs exactly 72.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.999f)); }

    TankManager* Start(int level = 1, int speed = 1)
    {
        // Level and speed must be set before ChangeGamesSetting and the game's start, which work
        // from them.
        SaveManager::level = level;
        SaveManager::speed = speed;
        SaveManager::ChangeGamesSetting();
        GameManager::Instance().StartGameNumber(PlayGameStatus::PlayTank);
        // Drops the calls recorded while starting, so Sounds() reports what the test itself
        // caused.
        CallRecord::Clear();
        return Manager();
    }
    // A wave with no enemy coming by itself: the test places the tanks it needs.
    TankManager* StartQuiet(int level = 1, int speed = 1)
    {
        TankManager* manager = Start(level, speed);
        // Start has already counted four delayed spawns. Stopping the routines cancels them, and
        // the count is then put back to 0 to match.
        manager->StopAllRoutines();
        manager->numberEnemiesIsSpawn = 0;
        return manager;
    }
    // Null when there is no current manager or when it belongs to another game.
    static TankManager* Manager() { return dynamic_cast<TankManager*>(GameManager::Instance().CurrentManager()); }

    static Vector2 Cell(const Object* object) { return FunctionLibrary::Round(object->LocalPosition()); }

    static void Place(TankManager& manager, TankController& tank, Vector2 centre, TankDirection facing)
    {
        // Position and facing come before UpdateGrid so that the dots are entered for the final
        // pose. The slot array is separate and must be told too, because the spacing rule reads
        // it.
        tank.SetLocalPosition(centre);
        tank.SetFacing(facing);
        manager.UpdateGrid(tank);
        manager.UpdateArrayTankPos(tank.tankType, centre);
    }
    // An enemy standing where the test wants it; it neither moves nor fires unless `acts`.
    static TankEnemyController* PlaceEnemy(
        TankManager& manager, TankType slot, Vector2 centre, TankDirection facing = TankDirection::Up, bool acts = false)
    {
        manager.SpawnEnemy(slot);
        TankEnemyController* enemy = manager.TankEnemy(slot);
        // Set before a frame runs: an enemy already marked as begun does not start its routines.
        enemy->begun = !acts;
        Place(manager, *enemy, centre, facing);
        return enemy;
    }
    // The boss fight with the boss held still (its routines do not run).
    void StartBossFight(TankManager& manager)
    {
        manager.FightWithBoss();
        manager.TankEnemyBoss()->begun = true;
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
    static std::string StatusLabel() { return GUIManager::Instance().statusGameLabel->Text(); }
    static std::string StatusValue() { return GUIManager::Instance().statusGameValue->Text(); }
    static int Bullets(const TankManager& manager)
    {
        int bullets = 0;
        // Tanks and explosions are children too, hence the cast; a bullet already destroyed but
        // still listed is left out.
        for (const auto& child : manager.Children())
            bullets += child->IsAlive() && dynamic_cast<const TankBullet*>(child.get()) != nullptr ? 1 : 0;
        return bullets;
    }
};

} // namespace pixelora
