/*
 * Runs a whole Console inside a test, with a scripted game in place of the real ones. Boot builds
 * the console over a temporary directory and registers ScriptedGame under the manager class names,
 * with the instances writing to the fixture's one list of calls. Tests then drive it through
 * Frames, Tap, Click and Escape, and read the outcome from the managers, the UI elements and the
 * dot screen. The console pointer is null until Boot or the test itself fills it, so those helpers
 * must come afterwards.
 */
#pragma once

#include "../support/NoOperations.h"
#include "console/Console.h"
#include "core/GameManager.h"
#include "core/GameManagerBase.h"
#include "core/World.h"
#include "platform/Platform.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "screen/IntroductionMenu.h"
#include "screen/UITree.h"
#include "services/AdvertisingManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pixelora::testing {

// A stand-in game: records what the console asks of it and ends lives on request, the way
// every game uses the screen.
class ScriptedGame : public GameManagerBase {
public:
    // The list is borrowed, not owned: it must outlive the game. With the default null pointer the
    // game plays the same but records nothing.
    explicit ScriptedGame(std::vector<std::string>* calls = nullptr)
        : GameManagerBase("ScriptedGame")
        , m_calls(calls)
    {
    }
    void StartGame() override { Record("StartGame"); }
    void FinishGame(float) override
    {
        // The clock state is read before anything else happens, so the record tells whether the
        // game was asked to finish while time stood still.
        Record(World::Current().Clock().IsStopped() ? "FinishGame paused" : "FinishGame running");
        GUIManager::Instance().UpdateScore(0);
        GameManager::Instance().FinishGame();
    }
    void GameOver() override
    {
        Record("GameOver");
        LoseLastLife();
    }
    void RelivePlayer() override { Record("RelivePlayer"); }
    const OperationTable& Operations() const override { return noOperations; }
    // Reports success for whatever operation arrives; the record holds the operation's name as
    // ToString gives it.
    bool CallOperation(GameOperation operation) override
    {
        Record(std::string(ToString(operation)));
        return true;
    }
    std::string_view ClassName() const override { return "ScriptedGame"; }

    // The last life: the game-over fill, then the game leaves at once.
    void LoseLastLife()
    {
        GUIManager::Instance().ShowGridEndAndGameOver();
        GUIManager::Instance().UpdateScore(0);
        GameManager::Instance().FinishGame();
    }

private:
    void Record(std::string call)
    {
        if (m_calls != nullptr)
            m_calls->push_back(std::move(call));
    }
    std::vector<std::string>* m_calls;
};

// The whole console, started as the front ends start it, with the stand-in game registered
// for every game number.
struct ScreenTest : ::testing::Test {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // saved data.
    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-screen-test-" + std::to_string(getpid())) };
    std::unique_ptr<Console> console;
    std::vector<std::string> calls;

    void SetUp() override { std::filesystem::remove_all(directory); }
    void TearDown() override
    {
        // The console goes first, while its directory still exists. Platform::Current() is shared
        // beyond this fixture, so a default value is put back to keep one test's settings from
        // reaching the next.
        console.reset();
        Platform::Current() = Platform {};
        std::filesystem::remove_all(directory);
    }

    // Can be called repeatedly within a test to imitate several starts. The directory and the list
    // of calls are both kept from one boot to the next, so saved data carries over and call counts
    // add up.
    void Boot(std::vector<std::pair<std::string, std::string>> settings = {})
    {
        // Without this reset, the assignment below would build the new console while the old one
        // was still alive.
        console.reset();
        ConsoleOptions options;
        options.dataDirectory = directory;
        std::filesystem::create_directories(directory);
        options.settings = std::move(settings);
        console = std::make_unique<Console>(options);
        for (const char* managerClass : { "TetrisManager", "TetrisFiveManager", "TankManager", "RacingManager",
                 "SnakeManager", "SupplementShootingManager", "ShootingPlayersManager", "BrickBreakerManager",
                 "FrogManager", "MatchThreeManager", "RacingTwoManager", "PingPongManager", "RacingThreeManager",
                 "SnakeTwoManager" })
            GameManager::Instance().RegisterManagerTemplate(
                managerClass, [this] { return std::make_unique<ScriptedGame>(&calls); });
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            console->RunFrame();
    }
    // The button is held for exactly one frame. The release comes after that frame and no further
    // frame is run here, so a tap costs one frame of game time.
    void Tap(const std::string& button)
    {
        console->PressButton(button);
        console->RunFrame();
        console->ReleaseButton(button);
    }
    void Click(const std::string& element)
    {
        console->Click(element);
        console->RunFrame();
    }
    void Escape()
    {
        console->KeyEvent(Key::Escape, true);
        console->RunFrame();
        console->KeyEvent(Key::Escape, false);
    }

    // Logo skipped: the selection screen with game 1 shown.
    void BootToSelection()
    {
        Boot();
        Frames(1);
        Tap("start");
    }
    // From the selection screen, pages forward to `game` and starts it.
    void StartGame(int game)
    {
        for (int page = 0; page < 19 && static_cast<int>(Gui().selectGameStatus) != game; ++page)
            Tap("next");
        Tap("start");
    }

    GUIManager& Gui() { return GUIManager::Instance(); }
    IntroductionMenu& Introduction() { return IntroductionMenu::Instance(); }
    // Gives null when no game is current or when the current manager is not a ScriptedGame, so
    // check the result before using it.
    ScriptedGame* Game() { return dynamic_cast<ScriptedGame*>(GameManager::Instance().CurrentManager()); }
    const UIElement& Ui(const std::string& name) { return console->Ui().Get(name); }
    bool Shown(const std::string& name) { return Ui(name).IsShown(); }
    Object& Sheet() { return *Introduction().gridMino; }

    // The dot screen as the sim prints it: 20 rows of 10, row 19 first.
    std::vector<std::string> Screen()
    {
        std::vector<std::string> rows(20, std::string(10, '.'));
        for (const Vector2 cell : console->LitCells()) {
            const int x = static_cast<int>(cell.x);
            const int y = static_cast<int>(cell.y);
            if (x >= 0 && x < 10 && y >= 0 && y < 20)
                rows[static_cast<std::size_t>(19 - y)][static_cast<std::size_t>(x)] = '#';
        }
        return rows;
    }
    // Counts marks in the drawn rows rather than entries in LitCells, so two lit cells at the same
    // place count once and cells off the screen do not count.
    int LitCount()
    {
        int lit = 0;
        for (const std::string& row : Screen())
            lit += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return lit;
    }
    // Looks at each dot's own switch, not at the sheet's, so it can hold while the sheet itself is
    // switched off. It is also true for a sheet with no dots.
    bool AllSheetDotsOn()
    {
        return std::all_of(Sheet().Children().begin(), Sheet().Children().end(),
            [](const auto& dot) { return dot->ActiveSelf(); });
    }
    std::size_t CallCount(const std::string& call) const
    {
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
};

} // namespace pixelora::testing
