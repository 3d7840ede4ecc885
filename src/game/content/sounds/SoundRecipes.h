#pragma once

#include "engine/audio/SynthRecipe.h"
#include "game/content/ContentLibrary.h"

#include <filesystem>
#include <vector>

namespace game {

// The game's sound effects as synth recipes, read from assets/sounds/: fight.json (swings,
// hits, jumps, teleport), skills.json (special moves) and menu.json (clicks and the menu's
// effect sounds). docs/content.md says what each one is built from.
struct SoundRecipes {
    std::vector<engine::SynthRecipe> whooshes;  // attack swings, played in turn
    std::vector<engine::SynthRecipe> punches;   // landed hits, played in turn
    engine::SynthRecipe takeOff;
    engine::SynthRecipe landing;
    engine::SynthRecipe teleport;

    engine::SynthRecipe magicWhoosh;     // a skill projectile leaving the hand
    engine::SynthRecipe activeSkill;     // an energy gauge becoming full
    engine::SynthRecipe arcane;          // the skill cinematic
    engine::SynthRecipe smallExplosion;  // a sub-skill projectile's impact
    engine::SynthRecipe bigExplosion;    // a main-skill projectile's impact
    // The charging hums of the person's fighter and of the opponent. Both loop without a
    // seam: every layer fits whole cycles into the clip and is at full level at both ends.
    engine::SynthRecipe energyCharge1;
    engine::SynthRecipe energyCharge2;

    engine::SynthRecipe clickRight;
    engine::SynthRecipe clickWrong;
    engine::SynthRecipe gunHit;
    engine::SynthRecipe jump;
    engine::SynthRecipe coin;
};

// Reads the three files from `folder`; throws engine::DataError naming the file and entry.
SoundRecipes ReadSoundRecipes(const std::filesystem::path& folder);
// The recipes of assets/sounds/.
ContentKind<SoundRecipes>& SoundRecipesContent();

}  // namespace game
