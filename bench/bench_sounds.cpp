// The game's sound clips from their recipes. Rendering them all is the work a scene load
// used to wait for; the background library leaves the caller only making the clips' shells
// and queuing their synthesis, which is what a scene load pays now. And the music: what a
// track costs the background thread that renders it while the game goes on.

#include "engine/audio/MusicRenderer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Worker.h"
#include "game/content/music/MusicTracks.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/content/sounds/SoundRecipes.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<engine::SynthRecipe> AllRecipes() {
    const game::SoundRecipes& sounds = game::SoundRecipesContent().Get();
    std::vector<engine::SynthRecipe> all = sounds.whooshes;
    all.insert(all.end(), sounds.punches.begin(), sounds.punches.end());
    for (const engine::SynthRecipe* recipe :
         {&sounds.takeOff, &sounds.landing, &sounds.teleport, &sounds.magicWhoosh, &sounds.activeSkill, &sounds.arcane,
          &sounds.smallExplosion, &sounds.bigExplosion, &sounds.energyCharge1, &sounds.energyCharge2,
          &sounds.clickRight, &sounds.clickWrong, &sounds.gunHit, &sounds.jump, &sounds.coin})
        all.push_back(*recipe);
    return all;
}

// Every clip synthesised on the calling thread.
void BM_RenderSoundLibrary(benchmark::State& state) {
    const game::SoundRecipes& recipes = game::SoundRecipesContent().Get();
    for (auto _ : state) {
        game::SoundLibrary library = game::SoundLibrary::Render(recipes);
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_RenderSoundLibrary)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What the caller pays when the same clips are synthesised on a worker: the time until
// every clip exists and can be handed to a scene, not until its samples are there.
void BM_QueueSoundLibraryOnWorker(benchmark::State& state) {
    const std::vector<engine::SynthRecipe> recipes = AllRecipes();
    engine::Worker worker;
    for (auto _ : state) {
        std::vector<engine::AudioClipRef> clips;
        for (const engine::SynthRecipe& recipe : recipes) clips.push_back(engine::Synth::RenderOn(worker, recipe));
        benchmark::DoNotOptimize(clips);
        state.PauseTiming();
        worker.WaitUntilIdle();
        state.ResumeTiming();
    }
}
// Each iteration waits for the worker to finish outside the timing, so the count is fixed.
BENCHMARK(BM_QueueSoundLibraryOnWorker)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A minute or more of music, and a stage's ambience, on one core.
void BM_RenderMusicTrack(benchmark::State& state, const char* name) {
    const engine::MusicTrack& track = *game::MusicTracksContent().Get().Find(name);
    for (auto _ : state) {
        std::vector<float> samples = engine::MusicRenderer::Render(track);
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK_CAPTURE(BM_RenderMusicTrack, menu, "menu")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_RenderMusicTrack, volcanic_forge, "volcanic-forge")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_RenderMusicTrack, forge_lava, "forge-lava")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
