#pragma once

#include "engine/core/Prefab.h"
#include "game/content/characters/FighterLook.h"

#include <vector>

namespace game {

// The six fighters the match creates, by character index: each character's rig in its own
// or its alternate colours with its Player, given the character's template values, and
// the AI beside it.
std::vector<engine::Prefab> FighterTemplates(LookVariant variant = LookVariant::Primary);

}  // namespace game
