#pragma once

#include "engine/core/Prefab.h"

namespace game {

// The skill shots the match fires for each character (its listSubSkill1 and listMainSkill1):
// a glowing orb in the character's skill colours (SkillLook) with a halo, sparkles and a
// trail that is left behind to fade where the shot bursts. Each is a ProjectileMover on a
// body without gravity, x frozen like the fighters', a sphere collider and the tag
// "SubSkill" or "MainSkill". The main skill's shot is built to be fired 8 times larger.
engine::Prefab SubSkillShot(int character);
engine::Prefab MainSkillShot(int character);

}  // namespace game
