// Frames per second of the console's frame loop while frog across river is played by a seeded
// input script.

#include "BenchConsole.h"
#include "core/GameManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

namespace pixelora {
namespace {

// The player: every 10 frames a hop, up three times as often as each other way.
class FrogInputScript {
public:
    explicit FrogInputScript(std::uint32_t seed)
        : m_random(seed)
    {
    }

    void BeforeFrame(Console& console)
    {
        ++m_frame;
        if (m_frame % 10 == 0) {
            m_held = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(m_random)];
            console.PressButton(m_held);
        } else if (m_frame % 10 == 2 && !m_held.empty()) {
            console.ReleaseButton(m_held);
            m_held.clear();
        }
    }

private:
    static constexpr std::array<const char*, 6> buttons { "up", "fire", "up", "left", "right", "down" };
    std::mt19937 m_random;
    std::uint64_t m_frame { 0 };
    std::string m_held;
};

void BM_FrogFrames(benchmark::State& state)
{
    BenchConsole console("frog", 11);
    console->RunFrame();
    console.Tap("start"); // the logo gives way to the selection
    for (int page = 0; page < 7; ++page)
        console.Tap("next"); // game 8
    // Level 9: eight lanes, three-crocodile lanes among them.
    for (int level = 1; level < 9; ++level)
        console.Tap("level");
    console.Tap("start");

    FrogInputScript player(7);
    std::int64_t frames = 0;
    std::int64_t games = 1;
    bool playing = true;
    for (auto _ : state) {
        player.BeforeFrame(*console);
        console->RunFrame();
        ++frames;
        const bool nowPlaying = GameManager::Instance().playGameStatus == PlayGameStatus::PlayFrog;
        games += nowPlaying && !playing ? 1 : 0;
        playing = nowPlaying;
        console.ReplayWhenOver(playing, frames);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}
// Real time: a finished game writes the saved file, which a measure of CPU time would hide.
BENCHMARK(BM_FrogFrames)->UseRealTime();

// The game's own frames without the lost-life and game-over sequences: the frog hops left and
// right on the near bank while every lane drifts.
void BM_FrogDriftFrames(benchmark::State& state)
{
    BenchConsole console("frog-drift", 11);
    console->RunFrame();
    console.Tap("start");
    for (int page = 0; page < 7; ++page)
        console.Tap("next");
    for (int level = 1; level < 9; ++level)
        console.Tap("level");
    console.Tap("start");

    std::int64_t frames = 0;
    for (auto _ : state) {
        if (frames % 20 == 0)
            console->PressButton(frames % 40 == 0 ? "left" : "right");
        else if (frames % 20 == 2)
            console->ReleaseButton(frames % 40 == 2 ? "left" : "right");
        console->RunFrame();
        ++frames;
    }
    if (GameManager::Instance().playGameStatus != PlayGameStatus::PlayFrog)
        state.SkipWithError("the frog left the game");
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrogDriftFrames)->UseRealTime();

} // namespace
} // namespace pixelora
