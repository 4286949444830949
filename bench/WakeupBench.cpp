// What the window asks between frames before it sleeps (Console::FramesUntilWork): at the
// selection screen, where every handler says when it acts and the preview's routine decides, and
// in brick puzzle I, where the falling piece's handler answers at once. It runs once a wake-up,
// so it must cost next to nothing beside a frame.

#include "BenchConsole.h"

#include <benchmark/benchmark.h>

namespace pixelora {
namespace {

void BM_FramesUntilWorkAtSelection(benchmark::State& state)
{
    BenchConsole console("wakeup-selection");
    console->RunFrame();
    console.Tap("start");
    for (int frame = 0; frame < 120; ++frame)
        console->RunFrame();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        frames = console->FramesUntilWork(30);
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frames_foreseen"] = static_cast<double>(frames);
}
BENCHMARK(BM_FramesUntilWorkAtSelection);

void BM_FramesUntilWorkInPlay(benchmark::State& state)
{
    BenchConsole console("wakeup-play");
    console->RunFrame();
    console.Tap("start");
    console.Tap("start");
    for (int frame = 0; frame < 300; ++frame)
        console->RunFrame();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        frames = console->FramesUntilWork(30);
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frames_foreseen"] = static_cast<double>(frames);
}
BENCHMARK(BM_FramesUntilWorkInPlay);

} // namespace
} // namespace pixelora
