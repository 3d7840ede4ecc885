#pragma once

#include <glm/vec3.hpp>

namespace game {

// How one character's skills look: the colours its shots, charging aura, magic flash and
// impacts are drawn in, how its shots' trails move, and how fast the shots fly.
struct SkillLook {
    glm::vec3 core;    // the hot centre of a shot, near white
    glm::vec3 colour;  // the character's own
    glm::vec3 accent;  // the second colour of its sparks
    float trailGravity;   // multiples of the world's: below 0 the trail rises like flame, above it falls like shards
    bool stretchedSparks;  // sparks drawn as streaks (crackling) rather than motes
    float subSkillSpeed;   // along the shot's forward, metres a second
    float mainSkillSpeed;
};

// The skills of character 0..5; out of range is an error (std::out_of_range naming it).
const SkillLook& SkillLookOf(int character);

}  // namespace game
