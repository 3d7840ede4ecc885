#pragma once

#include "engine/render/Material.h"

#include <memory>

namespace game {

// The one lit material of every stage surface. Its base is white; the meshes' vertex
// colours give each stage its palette. Because every stage renderer shares it, its
// brightness, which the match calls the "_HighlightColorPower", dims the whole stage at once
// (special moves).
std::shared_ptr<engine::Material> StageMaterial();

// A fresh unlit material for glowing stage pieces (lanterns, signs, lava, the sun): the
// vertex colours times `intensity`, so values above 1 feed the bloom. Glows ignore the
// stage highlight, so they still shine while the stage dims.
std::shared_ptr<engine::Material> StageGlowMaterial(float intensity);

}  // namespace game
