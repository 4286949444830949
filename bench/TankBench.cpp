// Frames per second of the console's frame loop while tank battle is played by a seeded input script.

#include "BenchConsole.h"
#include "core/GameManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <random>
#include <string>

namespace pixelora {
namespace {

// The player: every 15 frames a direction button held for 6 frames, fire held most of the time.
class TankInputScript {
public:
    explicit TankInputScript(std::uint32_t seed)
        : m_random(seed)
    {
    }

    void BeforeFrame(Console& console)
    {
        ++m_frame;
        if (m_frame % 15 == 0) {
            m_held = directions[std::uniform_int_distribution<std::size_t>(0, directions.size() - 1)(m_random)];
            console.PressButton(m_held);
        } else if (m_frame % 15 == 6 && !m_held.empty()) {
            console.ReleaseButton(m_held);
            m_held.clear();
        }
        if (m_frame % 40 == 0)
            console.PressButton("fire");
        else if (m_frame % 40 == 35)
            console.ReleaseButton("fire");
    }

private:
    static constexpr std::array<const char*, 4> directions { "right", "up", "left", "down" };
    std::mt19937 m_random;
    std::uint64_t m_frame { 0 };
    std::string m_held;
};

void BM_TankFrames(benchmark::State& state)
{
    BenchConsole console("tank", 5);
    console->RunFrame();
    console.Tap("start"); // the logo gives way to the selection
    console.Tap("next");  // game 2
    // Level 6: most enemy movements hunt the player.
    for (int level = 1; level < 6; ++level)
        console.Tap("level");
    console.Tap("start");

    TankInputScript player(9);
    std::int64_t frames = 0;
    std::int64_t games = 1;
    bool playing = true;
    for (auto _ : state) {
        // The player's presses are not part of the game: only the frame is timed.
        player.BeforeFrame(*console);
        const auto begin = std::chrono::steady_clock::now();
        console->RunFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        ++frames;
        const bool nowPlaying = GameManager::Instance().playGameStatus == PlayGameStatus::PlayTank;
        games += nowPlaying && !playing ? 1 : 0;
        playing = nowPlaying;
        console.ReplayWhenOver(playing, frames);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}
// Manual wall-clock time of the frames: a finished game writes the saved file, which a measure of
// CPU time would hide.
BENCHMARK(BM_TankFrames)->UseManualTime();

} // namespace
} // namespace pixelora
