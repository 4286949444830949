// Frames per second of the console's frame loop while match three is played by a seeded input
// script.

#include "BenchConsole.h"
#include "core/GameManager.h"
#include "games/matchthree/MatchThreeManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

namespace pixelora {
namespace {

// The player: every 8 frames a change of one piece, now and then a shot.
class MatchThreeInputScript {
public:
    explicit MatchThreeInputScript(std::uint32_t seed)
        : m_random(seed)
    {
    }

    void BeforeFrame(Console& console)
    {
        ++m_frame;
        if (m_frame % 8 == 0) {
            m_held = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(m_random)];
            console.PressButton(m_held);
        } else if (m_frame % 8 == 2 && !m_held.empty()) {
            console.ReleaseButton(m_held);
            m_held.clear();
        }
    }

private:
    static constexpr std::array<const char*, 6> buttons { "left", "up", "down", "right", "left", "fire" };
    std::mt19937 m_random;
    std::uint64_t m_frame { 0 };
    std::string m_held;
};

void BM_MatchThreeFrames(benchmark::State& state)
{
    BenchConsole console("matchthree", 11);
    console->RunFrame();
    console.Tap("start"); // the logo gives way to the selection
    for (int page = 0; page < 8; ++page)
        console.Tap("next"); // game 9
    console.Tap("start");

    MatchThreeInputScript player(7);
    std::int64_t frames = 0;
    std::int64_t games = 1;
    bool playing = true;
    for (auto _ : state) {
        player.BeforeFrame(*console);
        console->RunFrame();
        ++frames;
        const bool nowPlaying = GameManager::Instance().playGameStatus == PlayGameStatus::PlayMatchThree;
        games += nowPlaying && !playing ? 1 : 0;
        playing = nowPlaying;
        console.ReplayWhenOver(playing, frames);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}
// Real time: a finished game writes the saved file, which a measure of CPU time would hide.
BENCHMARK(BM_MatchThreeFrames)->UseRealTime();

// The game's own frames without lost lives and game overs: a player that changes a piece (by its
// button) whenever it differs from the enemy's, and shoots once the row matches, so it plays on
// through levels and speeds.
void BM_MatchThreeMatchingFrames(benchmark::State& state)
{
    BenchConsole console("matchthree-matching", 11);
    console->RunFrame();
    console.Tap("start");
    for (int page = 0; page < 8; ++page)
        console.Tap("next");
    console.Tap("start");

    std::int64_t frames = 0;
    std::string held;
    for (auto _ : state) {
        if (!held.empty()) {
            console->ReleaseButton(held);
            held.clear();
        } else if (const auto* manager = dynamic_cast<const MatchThreeManager*>(GameManager::Instance().CurrentManager());
                   manager != nullptr && manager->isPlaying && !manager->isMovingMinosPlayerUp) {
            for (const auto& [side, button] : { std::pair { MinoSide::Left, "left" }, std::pair { MinoSide::Center, "up" },
                     std::pair { MinoSide::Right, "right" } }) {
                if (held.empty() && manager->MinoPlayerIndex(side) != manager->MinoEnemyIndex(side))
                    held = button;
            }
            if (held.empty() && manager->EnemyRow() < 14)
                held = "fire";
            if (!held.empty())
                console->PressButton(held);
        }
        console->RunFrame();
        ++frames;
    }
    if (GameManager::Instance().playGameStatus != PlayGameStatus::PlayMatchThree)
        state.SkipWithError("the player lost the game");
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchThreeMatchingFrames)->UseRealTime();

} // namespace
} // namespace pixelora
