#pragma once

#include "game/content/characters/StateRequestReset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimatorController;
}

namespace game {

// The animation controller every fighter plays (assets/fighters/fighter.controller.json),
// loaded once. A broken file throws engine::AnimationAssetError naming the file and entry.
std::shared_ptr<const engine::AnimatorController> FighterController();

// The request parameters the controller's own states consume: entering the state clears
// the parameter (the fighter code sets them and never clears them itself).
const std::vector<StateRequestReset::Rule>& FighterStateRequests();

// Empty when the controller has every state and parameter the fighter code uses; otherwise
// one line per missing name.
std::string FighterControllerProblems(const engine::AnimatorController& controller);

// Loads the fighters' controller and checks it; empty when it is sound, else what is wrong.
// Meant for start-up, like the stat tables' check.
std::string ValidateFighterController();

}  // namespace game
