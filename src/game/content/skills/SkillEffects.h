#pragma once

#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}

namespace game {

// The glow that gathers in a fighter's hands as it casts or dashes (the match's
// listMagicFlash, by energy-effect index): a flickering core with motes drawn into it.
engine::Prefab MagicFlash(int character);

// The aura of a charging fighter (listEnergyEffect): flames and streaks rising around the
// body, a ring of sparks running out along the ground and a pulse at every beat. It is built
// with its +z up (the fighter's "PositionEnergyEffect" is turned so), so the mirror the
// fighter gives it along its y for facing -1 leaves it standing.
engine::Prefab EnergyAura(int character);

// The match's two shared impact bursts (listHitSubSkillGO, listHitMainSkillGO): a flash,
// sparks thrown out of the surface struck, a ring running along it and rising embers. Each
// is built in the scene being built, waiting to be played; a shot that bursts moves it to
// its impact and paints it in its own colours.
engine::GameObject& BuildSubSkillImpact();
engine::GameObject& BuildMainSkillImpact();

}  // namespace game
