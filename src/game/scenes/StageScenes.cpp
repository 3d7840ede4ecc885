#include "game/scenes/StageScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/content/stages/StageAtmosphere.h"
#include "game/content/stages/StageBuilders.h"
#include "game/content/stages/StageContent.h"
#include "game/content/stages/StageObjects.h"
#include "game/content/stages/StageParticles.h"
#include "game/match/GameManager.h"
#include "game/sound/MusicCue.h"

#include <string>

namespace game {

// Each stage: its light and air from the stage content, its scenery, then what drifts through
// it, and the music and ambience it is fought to. A headless run, which never draws the stage,
// builds of the scenery only the ground the fighters stand on, and nothing that drifts.
void RegisterStageScenes(engine::SceneManager& scenes) {
    using Build = void (*)();
    const Build scenery[] = {BuildDojoCourtyard, BuildNeonRooftop, BuildDesertRuins, BuildSnowTemple,
                             BuildVolcanicForge};
    static_assert(std::size(scenery) == GameManager::kStageCount && kStageCount == GameManager::kStageCount);
    for (int index = 0; index < GameManager::kStageCount; ++index)
        scenes.Register(GameManager::StageSceneName(index), [index, build = scenery[index]](engine::Scene&) {
            const StageContent& stage = StageContentOf(index);
            BuildAtmosphere(stage.atmosphere);
            if (engine::Engine::Current().headless()) {
                AddGround(engine::Mesh());
            } else {
                build();
                for (const AirborneParticles& airborne : stage.airborne) AddAirborne(airborne);
            }
            engine::GameObject::Create("Music")->AddComponent<MusicCue>(stage.music, stage.ambience);
        });
}

bool IsStageScene(std::string_view name) {
    for (int i = 0; i < GameManager::kStageCount; ++i)
        if (name == GameManager::StageSceneName(i)) return true;
    return false;
}

}  // namespace game
