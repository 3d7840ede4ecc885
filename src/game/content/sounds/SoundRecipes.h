#pragma once

#include "engine/audio/SynthRecipe.h"

#include <vector>

// The game's sound effects as synth recipes: every sound is made from these numbers when
// the game starts, and docs/content.md says what each one is built from.
namespace game {

// Fight sounds.
std::vector<engine::SynthRecipe> WhooshRecipes();  // attack swings, played in turn
std::vector<engine::SynthRecipe> PunchRecipes();   // landed hits, played in turn
engine::SynthRecipe TakeOffRecipe();
engine::SynthRecipe LandingRecipe();
engine::SynthRecipe TeleportRecipe();

// Special-move sounds.
engine::SynthRecipe MagicWhooshRecipe();     // a skill projectile leaving the hand
engine::SynthRecipe ActiveSkillRecipe();     // an energy gauge becoming full
engine::SynthRecipe ArcaneRecipe();          // the skill cinematic
engine::SynthRecipe SmallExplosionRecipe();  // a sub-skill projectile's impact
engine::SynthRecipe BigExplosionRecipe();    // a main-skill projectile's impact
// The charging hums of the person's fighter and of the opponent. Both loop without a
// seam: every layer fits whole cycles into the clip and is at full level at both ends.
engine::SynthRecipe EnergyChargeRecipe1();
engine::SynthRecipe EnergyChargeRecipe2();

// Menu sounds.
engine::SynthRecipe ClickRightRecipe();
engine::SynthRecipe ClickWrongRecipe();
engine::SynthRecipe GunHitRecipe();
engine::SynthRecipe JumpRecipe();
engine::SynthRecipe CoinRecipe();

}  // namespace game
