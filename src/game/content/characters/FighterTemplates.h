#pragma once

#include "engine/core/Prefab.h"

#include <vector>

namespace game {

// The six fighters the match creates, by character index: each character's rig with its
// Player, given the character's template values, and the AI beside it.
std::vector<engine::Prefab> FighterTemplates();

}  // namespace game
