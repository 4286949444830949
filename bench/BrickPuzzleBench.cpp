// Frames per second of the frame loop while a brick puzzle is played by a random but seeded
// player: presses and releases of right, left, down and rotate, the game started again from the
// finish menu whenever it ends.

#include "BenchConsole.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "screen/GUIManager.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace pixelora {
namespace {

void StartFromSelection(PlayGameStatus game)
{
    GUIManager& screen = GUIManager::Instance();
    screen.menuStatus = MenuStatus::SelectingGame;
    screen.selectGameStatus = static_cast<SelectGameStatus>(game);
    screen.PressStartPauseGame();
}

void BM_BrickPuzzleFrames(benchmark::State& state)
{
    const auto game = static_cast<PlayGameStatus>(state.range(0));
    BenchConsole console("brick", 7);
    console->RunFrame();
    StartFromSelection(game);

    // The player: every few frames one of the four buttons changes state.
    std::mt19937 player(12345);
    const std::array<std::string, 4> buttons { "right", "left", "down", "fire" };
    std::array<bool, 4> held {};
    std::int64_t frames = 0;
    std::int64_t games = 1;
    const UIElement* interstitialAd = console->Ui().Find("interstitialAd");
    const UIElement* rewardedAd = console->Ui().Find("rewardedAd");
    const UIElement* finishMenu = console->Ui().Find("finishMenu");
    for (auto _ : state) {
        if (player() % 6 == 0) {
            const std::size_t button = player() % buttons.size();
            if (held[button])
                console->ReleaseButton(buttons[button]);
            else
                console->PressButton(buttons[button]);
            held[button] = !held[button];
        }
        console->RunFrame();
        ++frames;
        // As a player would: close an advertisement card, then replay from the finish menu.
        if (BenchConsole::Shown(interstitialAd) || BenchConsole::Shown(rewardedAd)) {
            console->Click("closeAd");
        } else if (BenchConsole::Shown(finishMenu)) {
            console->Click("RePlay");
            ++games;
        }
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_BrickPuzzleFrames)
    ->ArgName("game")
    ->ArgsProduct({ { 1, 10, 11, 12, 13, 14, 19 } })
    ->UseRealTime();

} // namespace
} // namespace pixelora
