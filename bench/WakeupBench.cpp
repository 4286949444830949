// What the window asks between frames before it sleeps (Console::FramesUntilWork): at the
// selection screen, where every handler says when it acts and the preview's routine decides, and
// in brick puzzle I, where the falling piece's handler answers at once. It runs once a wake-up,
// so it must cost next to nothing beside a frame.

#include "BenchConsole.h"

#include <benchmark/benchmark.h>

namespace pixelora {
namespace {

// Asks the console, as the window does before each sleep, after `frames` frames.
void MeasureFramesUntilWork(benchmark::State& state, BenchConsole& console, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        console->RunFrame();
    std::uint64_t foreseen = 0;
    for (auto _ : state) {
        foreseen = console->FramesUntilWork(30);
        benchmark::DoNotOptimize(foreseen);
    }
    state.counters["frames_foreseen"] = static_cast<double>(foreseen);
}

void BM_FramesUntilWorkAtSelection(benchmark::State& state)
{
    BenchConsole console("wakeup-selection");
    console->RunFrame();
    console.Tap("start");
    MeasureFramesUntilWork(state, console, 120);
}
BENCHMARK(BM_FramesUntilWorkAtSelection);

void BM_FramesUntilWorkInPlay(benchmark::State& state)
{
    BenchConsole console("wakeup-play");
    console->RunFrame();
    console.Tap("start");
    console.Tap("start");
    MeasureFramesUntilWork(state, console, 300);
}
BENCHMARK(BM_FramesUntilWorkInPlay);

} // namespace
} // namespace pixelora
