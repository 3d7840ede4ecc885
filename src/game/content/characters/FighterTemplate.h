#pragma once

namespace game {

// The values a fighter template gives its fighter before set-up, from the character's
// content (movement) and the stat tables (stats). Speeds are metres a second; the jump
// values are forces applied for one 0.02 s physics step to a body of `mass` kilograms, so a
// jump leaves the ground at speedJumpUp * 0.02 / mass metres a second. The fighter code
// pushes with fixed forces (a fly-fast lifts with 350, a heavy hit throws with 1000 to
// 1200), tuned for a mass of 2: 3.5 and 10 to 12 metres a second.
struct FighterTemplate {
    float mass = 2.0f;
    float speedMoveForward = 10.0f;
    float speedMoveBack = 4.0f;
    float speedJumpUp = 10.0f;
    float speedJumpFB = 10.0f;
    bool isForceStopMove = false;
    int idEnergyEffect = 0;  // which of the match's magic-flash and charging effects this fighter uses
    // Stats for matches that take none from the profile: a fresh character's starting stats.
    int maxHp = 100;
    int attack = 25;
    int defense = 20;
    int skill = 25;
};

// The template of character 0..5; out of range is an error (std::out_of_range naming it).
FighterTemplate FighterTemplateValues(int character);

}  // namespace game
