// Rendering every sound clip of the game from its recipe, as the first scene does once per
// run. The budget beside it: 200 ms of start-up, a sixth of the splash screen's time.

#include "game/content/sounds/SoundLibrary.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RenderSoundLibrary(benchmark::State& state) {
    for (auto _ : state) {
        game::SoundLibrary library = game::SoundLibrary::Render();
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_RenderSoundLibrary)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
