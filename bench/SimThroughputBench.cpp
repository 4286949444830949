// Frames per second of the console's frame loop on the logo and on the selection screen.

#include "BenchConsole.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace pixelora {
namespace {

void BM_LogoFrames(benchmark::State& state)
{
    // The logo lasts about 470 frames: every iteration starts the console afresh (untimed) and
    // times its first 400 frames, so every frame measured is a logo frame.
    constexpr int framesPerStart { 400 };
    BenchConsole console("logo");
    std::int64_t frames = 0;
    for (auto _ : state) {
        console.Restart();
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame < framesPerStart; ++frame)
            console->RunFrame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        frames += framesPerStart;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LogoFrames)->UseManualTime()->Iterations(50);

void BM_SelectionFrames(benchmark::State& state)
{
    BenchConsole console("select");
    console->RunFrame();
    console->PressButton("start");
    console->RunFrame();
    console->ReleaseButton("start");
    console->RunFrame();
    std::int64_t frames = 0;
    for (auto _ : state) {
        console->RunFrame();
        ++frames;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelectionFrames);

} // namespace
} // namespace pixelora

BENCHMARK_MAIN();
