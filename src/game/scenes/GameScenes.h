#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// Registers the builder of every scene the game can load by name.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace game
