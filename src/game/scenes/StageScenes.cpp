#include "game/scenes/StageScenes.h"

#include "engine/core/SceneManager.h"
#include "game/content/stages/StageBuilders.h"

#include <string>

namespace game {
namespace {
using Build = void (*)();
constexpr Build kBuilders[] = {BuildDojoCourtyard, BuildNeonRooftop, BuildDesertRuins, BuildSnowTemple, BuildVolcanicForge};

std::string StageName(std::size_t index) { return "Stage" + std::to_string(index + 1); }
}  // namespace

void RegisterStageScenes(engine::SceneManager& scenes) {
    for (std::size_t i = 0; i < std::size(kBuilders); ++i)
        scenes.Register(StageName(i), [build = kBuilders[i]](engine::Scene&) { build(); });
}

bool IsStageScene(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kBuilders); ++i)
        if (name == StageName(i)) return true;
    return false;
}

}  // namespace game
