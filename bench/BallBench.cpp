// Frames per second of the console's frame loop while brick breaker and ping pong are played by a
// seeded input script.

#include "BenchConsole.h"
#include "core/GameManager.h"
#include "games/ball/BallGameManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

namespace pixelora {
namespace {

// The player: every 8 frames left, right or nothing held for a few frames, mostly towards the
// ball's column (so catches and long rallies happen and a game lasts), and fire pressed to
// launch a waiting ball, held for a fast stretch of its flight.
class BallInputScript {
public:
    explicit BallInputScript(std::uint32_t seed)
        : m_random(seed)
    {
    }

    void BeforeFrame(Console& console)
    {
        ++m_frame;
        if (m_frame % 8 == 0) {
            m_held = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(m_random)];
            if (std::uniform_int_distribution<int>(0, 9)(m_random) < 8)
                m_held = TowardsTheBall();
            if (!m_held.empty())
                console.PressButton(m_held);
        } else if (m_frame % 8 == 5 && !m_held.empty()) {
            console.ReleaseButton(m_held);
            m_held.clear();
        }
        // Fire launches a waiting ball and holds on for a fast stretch of its flight.
        if (m_fireHeld == 0 && WaitsForLaunch()) {
            console.PressButton("fire");
            m_fireHeld = std::uniform_int_distribution<int>(1, 30)(m_random);
        } else if (m_fireHeld > 0 && --m_fireHeld == 0) {
            console.ReleaseButton("fire");
        }
    }

private:
    static bool WaitsForLaunch()
    {
        const auto* manager = dynamic_cast<const BallGameManager*>(GameManager::Instance().CurrentManager());
        return manager != nullptr && manager->firstPlay && manager->Racket() != nullptr;
    }

    static std::string TowardsTheBall()
    {
        const auto* manager = dynamic_cast<const BallGameManager*>(GameManager::Instance().CurrentManager());
        if (manager == nullptr || manager->Ball() == nullptr || manager->Racket() == nullptr)
            return "";
        // The racket's origin is its second dot from the left.
        const float offset = manager->Ball()->LocalPosition().x - manager->Racket()->LocalPosition().x;
        return offset > 1.0f ? "right" : offset < 0.0f ? "left" : "";
    }

    static constexpr std::array<const char*, 3> moves { "right", "left", "" };
    std::mt19937 m_random;
    std::uint64_t m_frame { 0 };
    int m_fireHeld { 0 };
    std::string m_held;
};

void PlayBallGame(benchmark::State& state, int pages, PlayGameStatus game)
{
    BenchConsole console("ball-" + std::to_string(pages), 17);
    console->RunFrame();
    console.Tap("start"); // the logo gives way to the selection
    for (int page = 0; page < pages; ++page)
        console.Tap("next");
    // Level 5: a busy layout from the start.
    for (int level = 1; level < 5; ++level)
        console.Tap("level");
    console.Tap("start");

    BallInputScript player(7);
    std::int64_t frames = 0;
    std::int64_t games = 1;
    bool playing = true;
    for (auto _ : state) {
        // The player's look at the ball is not part of the game: only the frame is timed.
        player.BeforeFrame(*console);
        const auto begin = std::chrono::steady_clock::now();
        console->RunFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        ++frames;
        const bool nowPlaying = GameManager::Instance().playGameStatus == game;
        games += nowPlaying && !playing ? 1 : 0;
        playing = nowPlaying;
        // As a player would: close an advertisement card, then replay from the finish menu.
        if (!playing && console.Shown("interstitialAd"))
            console->Click("closeAd");
        else if (!playing && console.Shown("finishMenu"))
            console->Click("RePlay");
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}

void BM_BrickBreakerFrames(benchmark::State& state) { PlayBallGame(state, 6, PlayGameStatus::PlayBrickBreaker); }
void BM_PingPongFrames(benchmark::State& state) { PlayBallGame(state, 15, PlayGameStatus::PlayPingPong); }

// Manual wall-clock time of the frames: a finished game writes the saved file, which a measure of
// CPU time would hide.
BENCHMARK(BM_BrickBreakerFrames)->UseManualTime();
BENCHMARK(BM_PingPongFrames)->UseManualTime();

} // namespace
} // namespace pixelora
