#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// "Gameplay": one round of a match. The stage it is fought on loads on top of it.
void RegisterGameplayScene(engine::SceneManager& scenes);

}  // namespace game
