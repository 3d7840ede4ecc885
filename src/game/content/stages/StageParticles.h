#pragma once

#include "engine/render/ParticleSystem.h"

#include <glm/vec3.hpp>

namespace game {

// A looping world-space emitter that fills the box of `size` around `centre` with airborne
// life (snow, embers, petals, dust). Particles start anywhere in the box moving along +z
// (the wind along the fight line) at the system's start speed; gravity, colours, sizes and
// rate are the caller's to set. The box should cover what the camera sees along the whole
// stage.
engine::ParticleSystem& AddAirborne(const char* name, const glm::vec3& centre, const glm::vec3& size);

}  // namespace game
