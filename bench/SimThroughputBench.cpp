// Frames per second of the console's frame loop on the logo and on the selection screen, warm and
// with the caches emptied before each frame as the window finds them.

#include "BenchConsole.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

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

void BM_SelectionFramesColdCache(benchmark::State& state)
{
    // The window runs one frame every 16 ms with drawing and the display in between, so each
    // frame finds little of the console in the caches: between the timed frames an untimed pass
    // over a buffer larger than the caches pushes it out, and the figure counts what a frame
    // touches.
    BenchConsole console("select-cold");
    console->RunFrame();
    console.Tap("start");
    std::vector<std::uint64_t> evictor(std::size_t { 4 } << 20, 1);
    std::uint64_t sink = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (std::size_t index = 0; index < evictor.size(); index += 8)
            sink += evictor[index]++;
        const auto begin = std::chrono::steady_clock::now();
        console->RunFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        ++frames;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelectionFramesColdCache)->UseManualTime()->Iterations(2000);

} // namespace
} // namespace pixelora

BENCHMARK_MAIN();
