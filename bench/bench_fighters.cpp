// Building the fighters' bodies from their looks, as every round does for the two fighters
// and the six portrait models. The budget: all eight within 20 ms, so a round's scene is
// built inside the fade from black. Counters: vertices and triangles of the body and of its
// coarse twin (drawn for the outline and the shadow map); the build makes both.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterRig.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildFighterRig(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().Register("Bench", [](engine::Scene&) {});
    engine.LoadSceneNow("Bench");
    const engine::Prefab rig = game::FighterRigPrefab(static_cast<int>(state.range(0)));
    std::size_t vertices = 0;
    std::size_t triangles = 0;
    std::size_t coarseVertices = 0;
    std::size_t coarseTriangles = 0;
    for (auto _ : state) {
        engine::GameObject* fighter = rig.Instantiate();
        const auto* body = fighter->transform().GetChild(1)->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
        vertices = body->mesh->vertices().size();
        triangles = body->mesh->indices().size() / 3;
        coarseVertices = body->coarseMesh->vertices().size();
        coarseTriangles = body->coarseMesh->indices().size() / 3;
        state.PauseTiming();
        engine.Destroy(fighter);
        engine.RunFrame(0.01);
        state.ResumeTiming();
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["coarse_vertices"] = static_cast<double>(coarseVertices);
    state.counters["coarse_triangles"] = static_cast<double>(coarseTriangles);
}
BENCHMARK(BM_BuildFighterRig)
    ->ArgName("character")
    ->DenseRange(0, game::kFighterCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
