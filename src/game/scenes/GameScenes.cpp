#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"

namespace game {

void RegisterScenes(engine::SceneManager& scenes) {
    (void)scenes;
}

}  // namespace game
