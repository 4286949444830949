#include "console/Console.h"
#include "core/GameManager.h"
#include "platform/Platform.h"
#include "screen/GUIManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace pixelora {
namespace {

// The brick puzzle finishes about 3.7 s after its game over, a little after its screen fill; the
// finish menu must not come up while the old game still runs, or replay would start a game that
// the old one's finish then removes.
TEST(BrickPuzzleFinishMenuTest, ReplayAsSoonAsTheFinishMenuShowsStartsAGameThatKeepsRunning)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-finish-menu-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    {
        ConsoleOptions options;
        options.dataDirectory = directory;
        options.settings = { { "ads", "none" } };
        Console console(options);
        auto tap = [&console](const std::string& button) {
            console.PressButton(button);
            console.RunFrame();
            console.ReleaseButton(button);
        };
        console.RunFrame();
        tap("start"); // the logo gives way to the selection screen
        tap("start"); // brick puzzle I
        for (int frame = 0; frame < 30; ++frame)
            console.RunFrame();
        ASSERT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetris);

        GameManager::Instance().GameOver(); // no continue: a video is never ready with ads off
        int frames = 0;
        while (!console.Ui().Get("finishMenu").IsShown() && frames < 600) {
            console.RunFrame();
            ++frames;
        }
        ASSERT_TRUE(console.Ui().Get("finishMenu").IsShown());
        EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::None);

        console.Click("RePlay");
        for (int frame = 0; frame < 300; ++frame)
            console.RunFrame();
        EXPECT_EQ(GameManager::Instance().playGameStatus, PlayGameStatus::PlayTetris);
        EXPECT_NE(GameManager::Instance().CurrentManager(), nullptr);
    }
    Platform::Current() = Platform {};
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace pixelora
