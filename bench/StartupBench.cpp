// The console's start: reading the set-up data and building the console, as both front ends do
// before their first frame (the window does it while SDL starts).

#include "BenchConsole.h"
#include "data/SetupData.h"

#include <benchmark/benchmark.h>

namespace pixelora {
namespace {

void BM_SetupDataLoad(benchmark::State& state)
{
    const auto directory = SetupData::DefaultDirectory();
    for (auto _ : state) {
        SetupData data;
        data.LoadDirectory(directory);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_SetupDataLoad)->Unit(benchmark::kMillisecond);

void BM_ConsoleBuild(benchmark::State& state)
{
    BenchConsole console("startup");
    for (auto _ : state)
        console.Restart();
}
BENCHMARK(BM_ConsoleBuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pixelora
