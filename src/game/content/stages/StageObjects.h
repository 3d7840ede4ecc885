#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace game {

// The floor's solid box: its top is y = 0 under the whole fight line and well past both
// stage ends, so a fighter can never step off it.
constexpr float kGroundLength = 120.0f;  // along z
constexpr float kGroundDepth = 16.0f;    // along x, centred on the fight line
constexpr float kGroundThickness = 1.0f;

// The object tagged "Ground" that fighters stand on: the solid box above and `surface`, the
// stage's floor drawn with the stage material. Meshes here are in world coordinates.
engine::GameObject* AddGround(engine::Mesh surface);

// Static scenery drawn with the stage material.
engine::GameObject* AddScenery(const char* name, engine::Mesh mesh, bool castShadows = true);

// Glowing pieces drawn unlit in their vertex colours times `intensity`.
engine::GameObject* AddGlow(const char* name, engine::Mesh mesh, float intensity);

}  // namespace game
