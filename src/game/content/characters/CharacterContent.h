#pragma once

#include "engine/data/DataNode.h"
#include "game/content/ContentLibrary.h"
#include "game/content/characters/FighterLook.h"

#include <vector>

namespace game {

// How a character moves, before the match gives it its stats. Speeds are metres a second;
// the jump values are forces applied for one 0.02 s physics step to a body of `mass`
// kilograms, so a jump leaves the ground at speedJumpUp * 0.02 / mass metres a second.
struct FighterMovement {
    float mass = 2.0f;
    float speedMoveForward = 10.0f;
    float speedMoveBack = 4.0f;
    float speedJumpUp = 10.0f;
    float speedJumpFB = 10.0f;
    bool isForceStopMove = false;
    int idEnergyEffect = 0;  // which of the match's magic-flash and charging effects it uses
};

struct CharacterContent {
    FighterLook look;
    FighterLook alternate;  // the same look in the mirror-match palette
    FighterMovement movement;
};

// The six characters, by character index, from assets/fighters/characters.json.
struct CharacterRoster {
    std::vector<CharacterContent> characters;
};

// Reads a roster from its file's text; every refusal names the file, the entry and the fault.
CharacterRoster ReadCharacterRoster(const engine::DataNode& file);

ContentKind<CharacterRoster>& CharacterContentKind();

// Character 0..5 of the current content; out of range is an error (std::out_of_range).
const CharacterContent& CharacterOf(int character);

}  // namespace game
