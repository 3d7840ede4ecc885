#pragma once

#include <string_view>

namespace engine {
class SceneManager;
}

namespace game {

// Registers "Stage1" to "Stage5", the places a round is fought in, each loaded on top of
// the gameplay scene.
void RegisterStageScenes(engine::SceneManager& scenes);
// Whether `name` is one of them.
bool IsStageScene(std::string_view name);

}  // namespace game
