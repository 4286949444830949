#pragma once

#include "console/Console.h"
#include "core/GameManager.h"
#include "games/brickpuzzle/TetrisFiveManager.h"
#include "games/brickpuzzle/TetrisFiveMino.h"
#include "games/brickpuzzle/TetrisManager.h"
#include "games/brickpuzzle/TetrisMino.h"
#include "platform/CallRecord.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "screen/UIElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace pixelora {

// The whole console, a brick puzzle started in it, and small helpers that place a board and a
// piece directly.
class BrickPuzzleFixture : public ::testing::Test {
protected:
    void SetUp() override { MakeConsole(1); }
    void TearDown() override
    {
        console.reset();
        std::filesystem::remove_all(directory);
    }

    void MakeConsole(std::uint64_t seed, std::string ads = "ready")
    {
        console.reset();
        std::filesystem::create_directories(directory);
        ConsoleOptions options;
        options.dataDirectory = directory;
        options.seed = seed;
        options.settings.emplace_back("ads", std::move(ads));
        console = std::make_unique<Console>(options);
        // The first frame sets the console up (no game yet, the logo).
        console->RunFrame();
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            console->RunFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.999f)); }
    std::uint64_t Frame() { return console->GetWorld().Clock().FrameCount(); }

    // Starts a game at a level and speed and runs until its first piece falls.
    template<typename Manager = TetrisManager>
    Manager& StartGame(PlayGameStatus game = PlayGameStatus::PlayTetris, int level = 1, int speed = 1)
    {
        SaveManager::level = level;
        SaveManager::speed = speed;
        SaveManager::ChangeGamesSetting();
        // Started from the selection screen, as the player does.
        GUIManager& screen = GUIManager::Instance();
        screen.menuStatus = MenuStatus::SelectingGame;
        screen.selectGameStatus = static_cast<SelectGameStatus>(game);
        screen.PressStartPauseGame();
        Manager& manager = Manager::Instance();
        for (int frame = 0; frame < 60 && manager.CurrentPiece() == nullptr; ++frame)
            Frames(1);
        EXPECT_NE(manager.CurrentPiece(), nullptr);
        return manager;
    }

    TetrisMino& Place(BrickPuzzleManager& manager, const std::string& templateName, Vector2 pivot, float angle = 0.0f)
    {
        auto* piece = static_cast<TetrisMino*>(manager.ReplaceCurrentPiece(templateName, pivot));
        EXPECT_NE(piece, nullptr) << templateName;
        piece->SetLocalRotation(angle);
        manager.UpdateGrid(*piece);
        return *piece;
    }

    template<typename Piece = TetrisMino>
    Piece& PlaceNew(BrickPuzzleManager& manager, const std::string& templateName, Vector2 pivot)
    {
        auto* piece = static_cast<Piece*>(manager.ReplaceCurrentPiece(templateName, pivot));
        EXPECT_NE(piece, nullptr) << templateName;
        manager.UpdateGrid(*piece);
        return *piece;
    }

    // Waits for the next falling piece and puts the named piece in its place.
    TetrisMino& PlaceWhenFalling(BrickPuzzleManager& manager, const std::string& templateName, Vector2 pivot)
    {
        EXPECT_TRUE(RunUntil([&] { return manager.CurrentPiece() != nullptr && manager.CurrentPiece()->IsFalling(); }, 600));
        return Place(manager, templateName, pivot);
    }

    // Garbage dots on every column of a row but the ones given.
    static void FillRow(BrickPuzzleManager& manager, int row, std::vector<int> holes = {})
    {
        for (int x = 0; x < StackGeometry::gridWidth; ++x) {
            if (std::find(holes.begin(), holes.end(), x) == holes.end())
                manager.AddGarbageDot({ static_cast<float>(x), static_cast<float>(row) });
        }
    }

    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> operations;
        for (const auto& entry : CallRecord::Take())
            operations.push_back(entry.operation);
        return operations;
    }
    static int Count(const std::vector<std::string>& sounds, const std::string& operation)
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), operation));
    }

    static int CellsInRow(const BrickPuzzleManager& manager, int row)
    {
        int cells = 0;
        for (int x = 0; x < StackGeometry::gridWidth; ++x)
            cells += manager.Grid().Get(x, row) != nullptr ? 1 : 0;
        return cells;
    }
    // Fills the board from a row to the top, column 0 left open so that no row is full.
    static void FillToTheTop(BrickPuzzleManager& manager, int fromRow, int toRow = StackGeometry::gridHeight - 1)
    {
        for (int row = fromRow; row <= toRow; ++row)
            FillRow(manager, row, { 0 });
    }

    static bool IsShown(const UIElement* element) { return element != nullptr && element->IsShown(); }
    static bool IsPlaying() { return GameManager::Instance().playGameStatus != PlayGameStatus::None; }

    // Runs frames until the condition holds; false when it did not within the limit.
    template<typename Condition>
    bool RunUntil(Condition condition, int maxFrames = 1200)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition())
                return true;
            Frames(1);
        }
        return condition();
    }

    // A top-out with a score above 1000, the offer taken and the video watched to its reward:
    // the continue is under way.
    void WatchTheContinue(TetrisManager& manager)
    {
        manager.currentScore = 1001;
        FillToTheTop(manager, 0);
        ASSERT_TRUE(RunUntil([] { return IsShown(GUIManager::Instance().rewardVideoPanel); }, 120));
        GUIManager::Instance().WatchRewardVideo();
        ASSERT_TRUE(RunUntil([&] { return manager.relivePlayer; }, 1200));
    }

    std::filesystem::path directory { std::filesystem::temp_directory_path()
        / ("pixelora-brickpuzzle-test-" + std::to_string(::getpid())) };
    std::unique_ptr<Console> console;
};

} // namespace pixelora
