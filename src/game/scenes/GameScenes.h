#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneManager;
}

namespace game {

// Registers the builder of every scene the game can load by name.
void RegisterScenes(engine::SceneManager& scenes);

// The registered scenes a run can be in on their own: all but the stages, which load only
// on top of a round.
std::vector<std::string> StandaloneScenes(const engine::SceneManager& scenes);

}  // namespace game
