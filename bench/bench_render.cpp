// Frame time at 1280x720 of the gameplay scene mid-fight at each picture-quality level the
// settings page offers, of the main menu's pages, and of the render showcase, beside a frame
// that only clears the window and swaps, in one run. The CPU column is the main thread's
// time; the gameplay and menu frames' counters say what their last frame handed the GPU.
// Needs a display (run under xvfb-run); skips without one.
#include "BenchDisplay.h"
#include "GameSession.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "game/content/QualityLevels.h"
#include "game/menu/MainMenu.h"
#include "game/profile/PrefKeys.h"
#include "game/scenes/RenderShowcase.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// What the last frame handed the GPU: on llvmpipe the main thread shades every vertex.
// With STRIKELINE_BENCH_PICTURES set to a folder, the picture a benchmark starts timing
// from is saved there as NAME.png: the frames before it are the same in every run, so two
// builds' pictures can be compared pixel for pixel.
void SavePicture(const engine::Renderer& renderer, const std::string& name) {
    const char* folder = std::getenv("STRIKELINE_BENCH_PICTURES");
    if (!folder) return;
    std::string error;
    if (!renderer.CaptureFrame().SavePng(std::string(folder) + "/" + name + ".png", error))
        std::fprintf(stderr, "%s\n", error.c_str());
}

void ReportCounts(benchmark::State& state, const engine::Renderer& renderer) {
    const engine::DrawCounts& counts = renderer.lastCounts();
    state.counters["mesh_draws"] = counts.shadows.draws + counts.surfaces.draws + counts.outlines.draws;
    state.counters["overlay_draws"] = counts.overlay.draws;
    state.counters["shadow_vertices"] = static_cast<double>(counts.shadows.vertices);
    state.counters["surface_vertices"] = static_cast<double>(counts.surfaces.vertices);
    state.counters["outline_vertices"] = static_cast<double>(counts.outlines.vertices);
    state.counters["overlay_vertices"] = static_cast<double>(counts.overlay.vertices);
    state.counters["overlay_triangles"] = static_cast<double>(counts.overlay.triangles);
    state.counters["triangles"] = static_cast<double>(counts.shadows.triangles + counts.surfaces.triangles +
                                                      counts.outlines.triangles + counts.overlay.triangles);
    // The GPU memory of the offscreen targets (the shadow map aside), which the level sets.
    state.counters["target_MB"] = static_cast<double>(renderer.targetBytes()) / 1e6;
}

// The timed frames of a session that has settled, each drawn and waited for, and what the
// last one drew.
void TimeFrames(benchmark::State& state, engine::Window& window, bench::GameSession& session,
                const engine::Renderer& renderer, const std::string& pictureName) {
    SavePicture(renderer, pictureName);
    for (auto _ : state) {
        window.PollEvents();
        session.Frame();
        FinishFrame(window);
    }
    ReportCounts(state, renderer);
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
        TimeFrames(state, *window, session, renderer, "gameplay" + std::to_string(level));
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

// The main menu of a returning player at the lowest picture quality (the stored level when
// the first run's choice is skipped), settled on one of its pages
// (0 home, 1 store, 2 settings): the turning character behind it and the pages' panels,
// cards and labels over it.
void BM_MenuFrame(benchmark::State& state) {
    engine::Window* window = WindowOrSkip(state);
    if (!window) return;
    engine::Renderer renderer(*window);
    {
        bench::GameSession session("menu", {1280, 720});
        session.store().SetString(game::keys::FirstQuality, game::values::OK);
        session.store().SetString(game::keys::NamePlayer, "Bench");
        session.store().SetString(game::keys::FirstPlayername, game::values::OK);
        session.store().Commit();
        session.AttachRenderer(renderer);
        session.engine().LoadSceneNow("MainMenu");
        session.Frame();
        game::MainMenu* menu = game::MainMenu::Instance;
        if (!menu) {
            state.SkipWithError("the main menu did not open");
            return;
        }
        if (state.range(0) == 1) menu->ButtonStorePage();
        if (state.range(0) == 2) menu->ButtonSettingPage();
        for (int frame = 0; frame < 240; ++frame) session.Frame();  // the fade in and the page's arrival over
        TimeFrames(state, *window, session, renderer, "menu" + std::to_string(state.range(0)));
    }
    ResetQuality();
}
BENCHMARK(BM_MenuFrame)
    ->ArgName("page")
    ->DenseRange(0, 2)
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
