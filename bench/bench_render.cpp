// Frame time at 1280x720 of the gameplay scene mid-fight at each picture-quality level the
// settings page offers, and of the render showcase, beside a frame that only clears the
// window and swaps, in one run. The CPU column is the main thread's time; the gameplay
// frame's counters say what its last frame handed the GPU. Needs a display (run under
// xvfb-run); skips without one.
#include "BenchDisplay.h"
#include "GameSession.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "game/content/QualityLevels.h"
#include "game/profile/PrefKeys.h"
#include "game/scenes/RenderShowcase.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstddef>

namespace {

using bench::FinishFrame;
using bench::WindowOrSkip;

void BM_ClearAndSwap(benchmark::State& state) {
    engine::Window* window = WindowOrSkip(state);
    if (!window) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1280, 720);
    for (auto _ : state) {
        window->PollEvents();
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        FinishFrame(*window);
    }
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Back to the renderer's defaults, so the benchmarks after a level start from the same state.
void ResetQuality() {
    engine::QualitySettings::SetAntiAliasing(0);
    engine::QualitySettings::SetShadows(engine::ShadowQuality::HardOnly);
}

// A training round past its opening at the picture-quality level the settings page stored
// (the argument, 0 the lowest), which the scene applies before its first frame, as it does
// for a player; the person walking, jumping and attacking: the whole frame, simulation, HUD
// and drawing.
void BM_GameplayFrame(benchmark::State& state) {
    engine::Window* window = WindowOrSkip(state);
    if (!window) return;
    const auto level = static_cast<std::size_t>(state.range(0));
    state.SetLabel(game::QualityLevelsContent().Get().levels.at(level).name);
    engine::Renderer renderer(*window);
    {
        bench::GameSession session("render", {1280, 720});
        session.store().SetInt(game::keys::Quality, static_cast<int>(level));
        session.store().SetString(game::keys::FirstQuality, game::values::OK);
        session.engine().SetHeadless(false);  // drawn from mid-fight on: built with what drawing needs
        session.StartTraining();
        // Simulated without drawing up to the fight, which looks the same and is quicker.
        if (!session.ReachMidFight()) {
            state.SkipWithError("the opening never ended");
            return;
        }
        session.AttachRenderer(renderer);
        for (int frame = 0; frame < 30; ++frame) session.Frame();  // targets made, effects under way
        for (auto _ : state) {
            window->PollEvents();
            session.Frame();
            FinishFrame(*window);
        }
        // What the last frame handed the GPU: on llvmpipe the main thread shades every vertex.
        const engine::DrawCounts& counts = renderer.lastCounts();
        state.counters["mesh_draws"] = counts.shadows.draws + counts.surfaces.draws + counts.outlines.draws;
        state.counters["overlay_draws"] = counts.overlay.draws;
        state.counters["shadow_vertices"] = static_cast<double>(counts.shadows.vertices);
        state.counters["surface_vertices"] = static_cast<double>(counts.surfaces.vertices);
        state.counters["outline_vertices"] = static_cast<double>(counts.outlines.vertices);
        state.counters["overlay_vertices"] = static_cast<double>(counts.overlay.vertices);
        state.counters["triangles"] = static_cast<double>(counts.shadows.triangles + counts.surfaces.triangles +
                                                          counts.outlines.triangles + counts.overlay.triangles);
        // The GPU memory of the offscreen targets (the shadow map aside), which the level sets.
        state.counters["target_MB"] = static_cast<double>(renderer.targetBytes()) / 1e6;
    }
    ResetQuality();
}
BENCHMARK(BM_GameplayFrame)
    ->ArgName("quality")
    ->DenseRange(0, game::QualityLevels::kCount - 1)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame with the CPU time of every thread of the process (the software
// rasteriser's included): the work a frame costs, whatever else the machine is doing.
void BM_GameplayFrameAllThreads(benchmark::State& state) { BM_GameplayFrame(state); }
BENCHMARK(BM_GameplayFrameAllThreads)
    ->ArgName("quality")
    ->DenseRange(0, game::QualityLevels::kCount - 1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole frame: simulation of the scene and its drawing. Arguments: MSAA samples, and
// whether the post-processing volume is on (it is off at the two lowest quality levels).
void BM_ShowcaseFrame(benchmark::State& state) {
    engine::Window* window = WindowOrSkip(state);
    if (!window) return;
    engine::QualitySettings::SetAntiAliasing(static_cast<int>(state.range(0)));
    engine::Renderer renderer(*window);
    engine::Engine engine;
    engine.AddSystem(renderer);
    game::RegisterRenderShowcase(engine.scenes());
    engine.LoadSceneNow("RenderShowcase");
    engine::PostProcessVolume::First()->SetEnabled(state.range(1) != 0);
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 120.0);  // targets made, effects under way
    for (auto _ : state) {
        window->PollEvents();
        engine.RunFrame(1.0 / 120.0);
        FinishFrame(*window);
    }
    engine.Shutdown();
    engine.RemoveSystem(renderer);
    ResetQuality();
}
BENCHMARK(BM_ShowcaseFrame)
    ->ArgNames({"samples", "post"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
