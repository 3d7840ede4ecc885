#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/content/ParticlePreset.h"

#include <glm/vec3.hpp>

namespace game {

struct AirborneParticles;

// What every airborne emitter starts from before its stage tunes it: looping, filling a box
// of `size` in world space, particles fading in and out so none pops into or out of view.
// Particles start anywhere in the box moving along +z (the wind along the fight line).
ParticlePreset AirborneBase(const glm::vec3& size);

// Adds the stage's emitter, centred on its box.
engine::ParticleSystem& AddAirborne(const AirborneParticles& airborne);

}  // namespace game
