#include "game/scenes/StageScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/content/stages/StageBuilders.h"
#include "game/match/GameManager.h"
#include "game/sound/MusicCue.h"

#include <string>

namespace game {

namespace {

// Each stage with the music and the ambience it is fought to (assets/music/).
struct Stage {
    void (*build)();
    const char* music;
    const char* ambience;
};

constexpr Stage kStages[] = {
    {BuildDojoCourtyard, "dojo-dusk", "courtyard-evening"},
    {BuildNeonRooftop, "neon-rain", "rooftop-rain"},
    {BuildDesertRuins, "desert-noon", "desert-wind"},
    {BuildSnowTemple, "snow-temple", "mountain-wind"},
    {BuildVolcanicForge, "volcanic-forge", "forge-lava"},
};

}  // namespace

void RegisterStageScenes(engine::SceneManager& scenes) {
    static_assert(std::size(kStages) == GameManager::kStageCount);
    for (int i = 0; i < GameManager::kStageCount; ++i)
        scenes.Register(GameManager::StageSceneName(i), [stage = kStages[i]](engine::Scene&) {
            stage.build();
            engine::GameObject::Create("Music")->AddComponent<MusicCue>(stage.music, stage.ambience);
        });
}

}  // namespace game
