// Frames per second of the console's frame loop while each racing game is played by a simple
// player that steers for the clearest lane.

#include "BenchConsole.h"
#include "core/FunctionLibrary.h"
#include "core/GameManager.h"
#include "games/racing/RacingManagerBase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace pixelora {
namespace {

// The player: every other frame it picks the lane (column) whose way ahead stays clear longest
// and steers towards it; now and then it holds fire to drive fast. It seldom crashes, so the
// frames measured are frames of driving (the crash, the fills and the finish are run by
// pixelora-soak and the scenario tests).
class RacingPlayer {
public:
    void BeforeFrame(Console& console)
    {
        ++m_frame;
        if (!m_held.empty()) {
            console.ReleaseButton(m_held);
            m_held.clear();
        }
        if (m_frame % 600 == 0)
            console.PressButton("fire");
        else if (m_frame % 600 == 60)
            console.ReleaseButton("fire");
        const auto* manager = dynamic_cast<const RacingManagerBase*>(GameManager::Instance().CurrentManager());
        const RacerControllerBase* car = manager != nullptr ? manager->RacerPlayer() : nullptr;
        if (car == nullptr || m_frame % 2 != 0)
            return;
        const int column = car->Column();
        const int target = ClearestColumn(*manager, *car);
        const int next = column + (target > column ? 1 : -1) * Step(*car);
        // Never into a column taken on the bottom rows (a lane change there crashes), nor into one
        // less clear than this one on the way.
        const int nextRow = FirstBlockedRow(*manager, *car, next);
        if (target != column && nextRow > safeRows && nextRow >= FirstBlockedRow(*manager, *car, column)) {
            m_held = target > column ? "right" : "left";
            console.PressButton(m_held);
        }
    }

private:
    static constexpr int lookAhead { 14 };
    static constexpr int safeRows { 3 };

    static int Step(const RacerControllerBase& car)
    {
        const int span = car.rightPosRacer - car.leftPosRacer;
        return span == 3 || span == 6 ? 3 : 1;
    }

    // The lowest row ahead that a dot of the road takes in the car's columns around `column`.
    static int FirstBlockedRow(const RacingManagerBase& manager, const RacerControllerBase& car, int column)
    {
        int lowest = lookAhead;
        for (const auto& child : manager.Children()) {
            if (child.get() == &car || child->Name() == "Seperator" || child->Name() == "RoadWall" || !child->IsAlive())
                continue;
            for (const auto& dot : child->Children()) {
                const Vector2 cell = FunctionLibrary::Round(dot->WorldPosition());
                if (cell.x >= static_cast<float>(column - 1) && cell.x <= static_cast<float>(column + 1) && cell.y >= 0.0f)
                    lowest = std::min(lowest, static_cast<int>(cell.y));
            }
        }
        return lowest;
    }

    static int ClearestColumn(const RacingManagerBase& manager, const RacerControllerBase& car)
    {
        const int step = Step(car);
        const int current = car.Column();
        int best = current;
        int bestRow = FirstBlockedRow(manager, car, current);
        for (int column = car.leftPosRacer; column <= car.rightPosRacer; column += step) {
            const int row = FirstBlockedRow(manager, car, column);
            if (row > bestRow || (row == bestRow && std::abs(column - current) < std::abs(best - current))) {
                best = column;
                bestRow = row;
            }
        }
        return best;
    }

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
    console.Tap("start"); // the logo gives way to the selection
    for (int page = 0; page < (racing.pages < 0 ? -racing.pages : racing.pages); ++page)
        console.Tap(racing.pages < 0 ? "prev" : "next");
    for (int level = 1; level < 4; ++level)
        console.Tap("level");
    console.Tap("start");

    RacingPlayer player;
    std::int64_t frames = 0;
    std::int64_t games = 1;
    bool playing = true;
    for (auto _ : state) {
        // The player's look at the road is not part of the game: only the frame is timed.
        player.BeforeFrame(*console);
        const auto begin = std::chrono::steady_clock::now();
        console->RunFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        ++frames;
        const bool nowPlaying = GameManager::Instance().playGameStatus == racing.game;
        games += nowPlaying && !playing ? 1 : 0;
        playing = nowPlaying;
        console.ReplayWhenOver(playing, frames);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
}

// Manual wall-clock time of the frames: a finished game writes the saved file, which a measure of
// CPU time would hide.
BENCHMARK_CAPTURE(PlayRacing, Racing, RacingGame { "racing", PlayGameStatus::PlayRacing, 2 })->UseManualTime();
BENCHMARK_CAPTURE(PlayRacing, RacingTwo, RacingGame { "racing-two", PlayGameStatus::PlayRacingTwo, -5 })->UseManualTime();
BENCHMARK_CAPTURE(PlayRacing, RacingThree, RacingGame { "racing-three", PlayGameStatus::PlayRacingThree, -3 })->UseManualTime();

} // namespace
} // namespace pixelora
