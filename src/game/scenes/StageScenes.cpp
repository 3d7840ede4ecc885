#include "game/scenes/StageScenes.h"

#include "engine/core/SceneManager.h"
#include "game/content/stages/StageBuilders.h"
#include "game/match/GameManager.h"

#include <string>

namespace game {

void RegisterStageScenes(engine::SceneManager& scenes) {
    using Build = void (*)();
    const Build builders[] = {BuildDojoCourtyard, BuildNeonRooftop, BuildDesertRuins, BuildSnowTemple,
                              BuildVolcanicForge};
    static_assert(std::size(builders) == GameManager::kStageCount);
    for (int i = 0; i < GameManager::kStageCount; ++i)
        scenes.Register(GameManager::StageSceneName(i), [build = builders[i]](engine::Scene&) { build(); });
}

}  // namespace game
