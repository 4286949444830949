// Frames per second of the console's frame loop while snake is played by a seeded input script.

#include "BenchConsole.h"
#include "core/GameManager.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace pixelora {
namespace {

// The player: every 12 frames a direction button pressed for 4 frames, now and then fire held.
class SnakeInputScript {
public:
    explicit SnakeInputScript(std::uint32_t seed)
        : m_random(seed)
    {
    }

    void BeforeFrame(Console& console)
    {
        ++m_frame;
        if (m_frame % 12 == 0) {
            m_held = directions[std::uniform_int_distribution<std::size_t>(0, directions.size() - 1)(m_random)];
            console.PressButton(m_held);
        } else if (m_frame % 12 == 4 && !m_held.empty()) {
            console.ReleaseButton(m_held);
            m_held.clear();
        }
        if (m_frame % 90 == 0)
            console.PressButton("fire");
        else if (m_frame % 90 == 30)
            console.ReleaseButton("fire");
    }

private:
    static constexpr std::array<const char*, 4> directions { "right", "up", "left", "down" };
    std::mt19937 m_random;
    std::uint64_t m_frame { 0 };
    std::string m_held;
};

void BM_SnakeFrames(benchmark::State& state)
{
    BenchConsole console("snake", 11);
    console->RunFrame();
    console.Tap("start"); // the logo gives way to the selection
    for (int page = 0; page < 3; ++page)
        console.Tap("next"); // game 4
    // Level 5: the snake plays among obstacles.
    for (int level = 1; level < 5; ++level)
        console.Tap("level");
    console.Tap("start");

    SnakeInputScript player(7);
    std::int64_t frames = 0;
    std::int64_t games = 1;
    bool playing = true;
    for (auto _ : state) {
        player.BeforeFrame(*console);
        console->RunFrame();
        ++frames;
        const bool nowPlaying = GameManager::Instance().playGameStatus == PlayGameStatus::PlaySnake;
        games += nowPlaying && !playing ? 1 : 0;
        playing = nowPlaying;
        console.ReplayWhenOver(playing, frames);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}
// Real time: a finished game writes the saved file, which a measure of CPU time would hide.
BENCHMARK(BM_SnakeFrames)->UseRealTime();

} // namespace
} // namespace pixelora
