// Frames per second of the console's frame loop while each racing game is played by a seeded
// input script.

#include "BenchConsole.h"
#include "core/GameManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

namespace pixelora {
namespace {

void Tap(Console& console, const std::string& button)
{
    console.PressButton(button);
    console.RunFrame();
    console.ReleaseButton(button);
    console.RunFrame();
}

// The player: every 10 frames right or left pressed for 3 frames, now and then fire held.
class RacingInputScript {
public:
    explicit RacingInputScript(std::uint32_t seed)
        : m_random(seed)
    {
    }

    void BeforeFrame(Console& console)
    {
        ++m_frame;
        if (m_frame % 10 == 0) {
            m_held = directions[std::uniform_int_distribution<std::size_t>(0, directions.size() - 1)(m_random)];
            console.PressButton(m_held);
        } else if (m_frame % 10 == 3 && !m_held.empty()) {
            console.ReleaseButton(m_held);
            m_held.clear();
        }
        if (m_frame % 120 == 0)
            console.PressButton("fire");
        else if (m_frame % 120 == 40)
            console.ReleaseButton("fire");
    }

private:
    static constexpr std::array<const char*, 2> directions { "right", "left" };
    std::mt19937 m_random;
    std::uint64_t m_frame { 0 };
    std::string m_held;
};

struct RacingGame {
    const char* name;
    PlayGameStatus game;
    // Pages from the first preview: forward with next, backward with prev.
    int pages;
};

void PlayRacing(benchmark::State& state, RacingGame racing)
{
    BenchConsole console(racing.name, 5);
    console->RunFrame();
    Tap(*console, "start"); // the logo gives way to the selection
    for (int page = 0; page < (racing.pages < 0 ? -racing.pages : racing.pages); ++page)
        Tap(*console, racing.pages < 0 ? "prev" : "next");
    for (int level = 1; level < 4; ++level)
        Tap(*console, "level");
    Tap(*console, "start");

    RacingInputScript player(7);
    std::int64_t frames = 0;
    std::int64_t games = 1;
    bool playing = true;
    for (auto _ : state) {
        player.BeforeFrame(*console);
        console->RunFrame();
        ++frames;
        const bool nowPlaying = GameManager::Instance().playGameStatus == racing.game;
        games += nowPlaying && !playing ? 1 : 0;
        playing = nowPlaying;
        // After the last life an advertisement may come, then the finish menu: play again.
        if (!playing && frames % 30 == 0)
            console->Click("RePlay");
        else if (!playing && frames % 30 == 15)
            console->Click("closeAd");
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}

// Real time: a finished game writes the saved file, which a measure of CPU time would hide.
BENCHMARK_CAPTURE(PlayRacing, Racing, RacingGame { "racing", PlayGameStatus::PlayRacing, 2 })->UseRealTime();
BENCHMARK_CAPTURE(PlayRacing, RacingTwo, RacingGame { "racing-two", PlayGameStatus::PlayRacingTwo, -5 })->UseRealTime();
BENCHMARK_CAPTURE(PlayRacing, RacingThree, RacingGame { "racing-three", PlayGameStatus::PlayRacingThree, -3 })->UseRealTime();

} // namespace
} // namespace pixelora
