#include "game/scenes/StageScenes.h"

#include "engine/core/SceneManager.h"
#include "game/content/stages/StageAtmosphere.h"
#include "game/content/stages/StageBuilders.h"
#include "game/content/stages/StageContent.h"
#include "game/content/stages/StageParticles.h"

#include <string>

namespace game {

void RegisterStageScenes(engine::SceneManager& scenes) {
    using Build = void (*)();
    const Build scenery[kStageCount] = {BuildDojoCourtyard, BuildNeonRooftop, BuildDesertRuins, BuildSnowTemple,
                                        BuildVolcanicForge};
    for (int index = 0; index < kStageCount; ++index)
        scenes.Register("Stage" + std::to_string(index + 1), [index, build = scenery[index]](engine::Scene&) {
            const StageContent& stage = StageContentOf(index);
            BuildAtmosphere(stage.atmosphere);
            build();
            for (const AirborneParticles& airborne : stage.airborne) AddAirborne(airborne);
        });
}

}  // namespace game
