// Frames per second of the console's frame loop on the logo and on the selection screen.

#include "console/Console.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace pixelora {
namespace {

std::unique_ptr<Console> StartConsole(const std::filesystem::path& directory)
{
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    Log::SetSink(nullptr);
    ConsoleOptions options;
    options.dataDirectory = directory;
    return std::make_unique<Console>(options);
}

void BM_LogoFrames(benchmark::State& state)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-bench-logo-" + std::to_string(getpid()));
    auto console = StartConsole(directory);
    std::int64_t frames = 0;
    for (auto _ : state) {
        console->RunFrame();
        ++frames;
        // The logo lasts about 470 frames: start it again so every frame measured is a logo frame.
        if (frames % 400 == 0) {
            state.PauseTiming();
            console.reset();
            console = StartConsole(directory);
            state.ResumeTiming();
        }
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    console.reset();
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_LogoFrames);

void BM_SelectionFrames(benchmark::State& state)
{
    const auto directory = std::filesystem::temp_directory_path() / ("pixelora-bench-select-" + std::to_string(getpid()));
    auto console = StartConsole(directory);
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
    console.reset();
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_SelectionFrames);

} // namespace
} // namespace pixelora

BENCHMARK_MAIN();
