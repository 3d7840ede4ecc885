#pragma once

#include "engine/data/DataNode.h"
#include "game/content/ContentLibrary.h"

#include <array>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace game {

// How one character's skills look: the colours its shots, charging aura, magic flash and
// impacts are drawn in, how its shots' trails move, and how fast the shots fly.
struct SkillLook {
    glm::vec3 core;    // the hot centre of a shot, near white
    glm::vec3 colour;  // the character's own
    glm::vec3 accent;  // the second colour of its sparks
    float trailGravity;    // multiples of the world's: below 0 the trail rises like flame, above it falls like shards
    float sparkGravity;    // the same for the trail's sparks
    bool stretchedSparks;  // sparks drawn as streaks (crackling) rather than motes
    float subSkillSpeed;   // along the shot's forward, metres a second
    float mainSkillSpeed;

    // The colours the skill effects' presets mix, in the order of kSkillColourRoles.
    std::array<glm::vec3, 3> ColourRoles() const { return {core, colour, accent}; }
};

// The names a skill effect's colours mix by (assets/effects/skill_effects.json).
inline constexpr std::array<std::string_view, 3> kSkillColourRoles{"core", "colour", "accent"};

// Every character's skill look, by character index, from assets/effects/skill_looks.json.
struct SkillLooks {
    std::vector<SkillLook> characters;
};

// Reads the looks from their file's text; every refusal names the file, the entry and the fault.
SkillLooks ReadSkillLooks(const engine::DataNode& file);

ContentKind<SkillLooks>& SkillLookContent();

// The skills of character 0..5 of the current content; out of range is an error
// (std::out_of_range naming it).
const SkillLook& SkillLookOf(int character);

}  // namespace game
