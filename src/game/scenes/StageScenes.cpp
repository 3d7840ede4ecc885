#include "game/scenes/StageScenes.h"

#include "engine/core/SceneManager.h"
#include "game/content/stages/StageBuilders.h"

#include <string>

namespace game {

void RegisterStageScenes(engine::SceneManager& scenes) {
    using Build = void (*)();
    const Build builders[] = {BuildDojoCourtyard, BuildNeonRooftop, BuildDesertRuins, BuildSnowTemple,
                              BuildVolcanicForge};
    for (std::size_t i = 0; i < std::size(builders); ++i)
        scenes.Register("Stage" + std::to_string(i + 1), [build = builders[i]](engine::Scene&) { build(); });
}

}  // namespace game
