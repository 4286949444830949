// Frames per second of the console's frame loop while the two shooting games are played by a
// seeded input script.

#include "BenchConsole.h"
#include "core/GameManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace pixelora {
namespace {

// The player: every 10 frames left, right or nothing held for a few frames, fire held most of
// the time, so shots, the enemy bullet and cleared rows all happen.
class ShootingInputScript {
public:
    explicit ShootingInputScript(std::uint32_t seed)
        : m_random(seed)
    {
    }

    void BeforeFrame(Console& console)
    {
        ++m_frame;
        if (m_frame % 10 == 0) {
            m_held = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(m_random)];
            if (!m_held.empty())
                console.PressButton(m_held);
        } else if (m_frame % 10 == 3 && !m_held.empty()) {
            console.ReleaseButton(m_held);
            m_held.clear();
        }
        if (m_frame % 60 == 0)
            console.PressButton("fire");
        else if (m_frame % 60 == 45)
            console.ReleaseButton("fire");
    }

private:
    static constexpr std::array<const char*, 3> moves { "right", "left", "" };
    std::mt19937 m_random;
    std::uint64_t m_frame { 0 };
    std::string m_held;
};

void PlayShooting(benchmark::State& state, int pages, PlayGameStatus game)
{
    BenchConsole console("shooting-" + std::to_string(pages), 13);
    console->RunFrame();
    console.Tap("start"); // the logo gives way to the selection
    for (int page = 0; page < pages; ++page)
        console.Tap("next");
    // Level 5: rows hang from the start.
    for (int level = 1; level < 5; ++level)
        console.Tap("level");
    console.Tap("start");

    ShootingInputScript player(7);
    std::int64_t frames = 0;
    std::int64_t games = 1;
    bool playing = true;
    for (auto _ : state) {
        player.BeforeFrame(*console);
        console->RunFrame();
        ++frames;
        const bool nowPlaying = GameManager::Instance().playGameStatus == game;
        games += nowPlaying && !playing ? 1 : 0;
        playing = nowPlaying;
        console.ReplayWhenOver(playing, frames);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}

void BM_SupplementShootingFrames(benchmark::State& state) { PlayShooting(state, 4, PlayGameStatus::PlaySupplementShooting); }
void BM_ShootingPlayersFrames(benchmark::State& state) { PlayShooting(state, 5, PlayGameStatus::PlayShootingPlayers); }

// Real time: a finished game writes the saved file, which a measure of CPU time would hide.
BENCHMARK(BM_SupplementShootingFrames)->UseRealTime();
BENCHMARK(BM_ShootingPlayersFrames)->UseRealTime();

} // namespace
} // namespace pixelora
