// Loading the gameplay scene from the main menu, as pressing Play does once the menu's fade
// to black has ended, without the fades designed around it: the menu's last frame, at whose
// end the match replaces it, and the match's first frame, where every component of the new
// scene has its first-frame hook. Beside it, the floor: the same two frames replacing the
// menu by an empty scene, which is what tearing the menu down and running a frame cost.
// Headless, and drawn into a 1280x720 window (the first drawing uploads the scene's meshes
// and textures), which needs a display and skips without one. The CPU column is the main
// thread's time; sounds and music are rendered on worker threads beside it.
#include "BenchDisplay.h"
#include "GameSession.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/profile/PrefKeys.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kMenuFrames = 10;  // the menu up and settled before the load is asked for

void LoadFromMenu(benchmark::State& state, const std::string& scene) {
    const bool drawn = state.range(0) != 0;
    engine::Window* window = drawn ? bench::WindowOrSkip(state) : nullptr;
    if (drawn && !window) return;
    std::unique_ptr<engine::Renderer> renderer = drawn ? std::make_unique<engine::Renderer>(*window) : nullptr;
    {
        bench::GameSession session("load", {1280, 720});
        engine::Engine& engine = session.engine();
        engine.scenes().Register("Empty", [](engine::Scene&) {});
        session.store().SetString(game::keys::TypeGame, game::values::Training);
        session.store().SetInt(game::keys::IDEnemyTraining, 3);
        session.store().SetInt(game::keys::CurrentMap, 0);
        session.store().Commit();
        if (renderer) session.AttachRenderer(*renderer);
        const auto frame = [&] {
            engine.RunFrame(bench::kFrame);
            if (window) bench::FinishFrame(*window);
        };
        for (auto _ : state) {
            state.PauseTiming();
            engine.LoadSceneNow("MainMenu");
            for (int i = 0; i < kMenuFrames; ++i) frame();
            state.ResumeTiming();
            engine.scenes().LoadScene(scene);
            frame();
            frame();
        }
    }
}

void BM_LoadGameplay(benchmark::State& state) { LoadFromMenu(state, "Gameplay"); }
BENCHMARK(BM_LoadGameplay)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadEmptyScene(benchmark::State& state) { LoadFromMenu(state, "Empty"); }
BENCHMARK(BM_LoadEmptyScene)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
