#pragma once

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace game {

// Stages are built around the fight line: fighters walk along world z at x = 0, the
// match camera stands on the +x side looking towards -x and tilted down by kStageCameraPitch
// degrees, so scenery goes to -x ("depth" below is the distance behind the fight line).
constexpr float kStageCameraPitch = 7.0f;

// The world height at which a point `depth` units behind the fight line appears on screen
// level with a point `screenHeight` units above the floor of the fight line. The camera is
// orthographic, so distant layers rise on screen as they recede; backdrops are sunk by this
// to sit where they should be seen.
float WorldYSeenAt(float screenHeight, float depth);

// A placement: translate, then turn by Euler angles in degrees, then scale.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                const glm::vec3& scale = glm::vec3(1.0f));

// A display colour from 0xRRGGBB.
glm::vec4 Hex(std::uint32_t rgb);
// `colour` brightened (> 1) or darkened (< 1), alpha kept.
glm::vec4 Shade(const glm::vec4& colour, float factor);

// A prism with a triangular cross-section in the xy plane (apex at the top, +y), running
// along z: roofs, ridges, shards. `size` is the bounding box.
engine::Mesh Wedge(const glm::vec3& size);

// A box whose top face is `topScale` times the size of its bottom face (x and z), centred on
// the origin like Mesh::Box: pylons, chimneys, plinths.
engine::Mesh TaperedBox(const glm::vec3& size, float topScale);

// A square bar of `thickness` running from `from` to `to`: streaks, struts, strokes.
engine::Mesh Bar(const glm::vec3& from, const glm::vec3& to, float thickness);

// One colour stop of a vertical gradient.
struct GradientStop {
    float y;
    glm::vec4 colour;
};
// A vertical sheet facing +x across z from -halfWidth to +halfWidth, coloured by `stops`
// (bottom to top) through its rows.
engine::Mesh GradientSheet(float halfWidth, const std::vector<GradientStop>& stops);

// A flat sheet facing +x whose bottom edge is at y = `bottom` and whose top edge runs
// through `outline`, points (z, y) in order of z: a ridge of mountains, a skyline, dunes.
engine::Mesh Silhouette(float bottom, const std::vector<glm::vec2>& outline);

// A jagged outline from z = -halfWidth to +halfWidth, a point every `spacing`, its heights
// between `low` and `high`: a few long swells with rough detail on top, drawn from `random`.
std::vector<glm::vec2> RidgeOutline(engine::Random& random, float halfWidth, float spacing, float low, float high);

// A ridge standing `depth` behind the fight line, its top between the screen heights `low`
// and `high` (see WorldYSeenAt), wide enough for every camera position.
engine::Mesh DistantRidge(engine::Random& random, float depth, float spacing, float low, float high);

}  // namespace game
