#pragma once

#include "game/content/characters/CharacterContent.h"

namespace game {

// The values a fighter template gives its fighter before set-up: the character's movement
// from its content and its stats from the stat tables. The fighter code pushes with fixed
// forces (a fly-fast lifts with 350, a heavy hit throws with 1000 to 1200), tuned for a mass
// of 2: 3.5 and 10 to 12 metres a second.
struct FighterTemplate {
    FighterMovement movement;
    // Stats for matches that take none from the profile: a fresh character's starting stats.
    int maxHp = 100;
    int attack = 25;
    int defense = 20;
    int skill = 25;
};

// The template of character 0..5; out of range is an error (std::out_of_range naming it).
FighterTemplate FighterTemplateValues(int character);

}  // namespace game
