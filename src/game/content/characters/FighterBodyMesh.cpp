/*
 * Builds a fighter's resting figure out of simple solids and sorts them into a body mesh and a
 * glow mesh. A base figure is worked out first from the look's measurements and the distances
 * between bones, then the look's own pieces follow through the same path. Each part is made as a
 * small mesh, stretched, turned and moved to its bone's origin, then appended with that bone's
 * index. Part sizes therefore have to agree with the size at which each solid is generated.
 */
#include "game/content/characters/FighterBodyMesh.h"

#include "game/content/characters/FighterLook.h"

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <vector>

namespace game {
namespace {

using engine::HumanoidSkeleton;
using engine::Mesh;
using engine::MeshVertex;
using Shape = BodyPart::Shape;

// Columns round every curved part. Spheres pass 14 / 2 + 1 = 8 as their second count.
constexpr int kSegments = 14;

// A surface of revolution about y from a profile of (radius, y) points, top first; a
// radius of 0 at either end closes it there.
Mesh Lathe(const std::vector<glm::vec2>& profile) {
    // The profile needs at least two points, and no point may have equal neighbours on both sides,
    // since the direction between them is normalized.
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const auto count = static_cast<int>(profile.size());
    for (int i = 0; i < count; ++i) {
        const glm::vec2 before = profile[static_cast<std::size_t>(std::max(i - 1, 0))];
        const glm::vec2 after = profile[static_cast<std::size_t>(std::min(i + 1, count - 1))];
        const glm::vec2 along = after - before;
        // Turns the profile's direction a quarter turn to face away from the axis. A straight wall
        // going down has along (0, -1), which gives outward (1, 0). A profile listed bottom first
        // would get normals facing inward.
        const glm::vec2 outward = glm::normalize(glm::vec2(-along.y, along.x));
        // Runs to kSegments inclusive, so a ring has 15 vertices and the last lies where the first
        // does, closing the seam.
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            const glm::vec3 round{std::sin(angle), 0.0f, std::cos(angle)};
            MeshVertex vertex;
            vertex.position = round * profile[static_cast<std::size_t>(i)].x + glm::vec3(0.0f, profile[static_cast<std::size_t>(i)].y, 0.0f);
            vertex.normal = glm::normalize(round * outward.x + glm::vec3(0.0f, outward.y, 0.0f));
            vertices.push_back(vertex);
        }
    }
    const std::uint32_t stride = kSegments + 1;
    // Comparing ring + 1 with the count, instead of ring with count - 1, keeps an empty profile
    // from wrapping round in unsigned arithmetic.
    for (std::uint32_t ring = 0; ring + 1 < static_cast<std::uint32_t>(count); ++ring)
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            // a is on the upper ring and b directly below it: ring 1, column 2 gives a = 17 and b
            // = 32. The two triangles run counter-clockwise seen from outside.
            const std::uint32_t a = ring * stride + s;
            const std::uint32_t b = a + stride;
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return Mesh(std::move(vertices), std::move(indices));
}

// Rounded at both ends, so a bent joint shows no gap.
Mesh Taper(float topRadius, float length, float footRadius) {
    // The top joint is at y = 0 and the foot joint at -length, with the round caps reaching past
    // both. Radii 0.05 and 0.04 on a length of 0.3 span y from 0.05 down to -0.34.
    std::vector<glm::vec2> profile;
    constexpr int kCap = 4;
    for (int i = 0; i <= kCap; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / kCap;
        profile.push_back({topRadius * std::sin(a), topRadius * std::cos(a)});
    }
    for (int i = 0; i <= kCap; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / kCap;
        profile.push_back({footRadius * std::cos(a), -length - footRadius * std::sin(a)});
    }
    return Lathe(profile);
}

// A chest: full at the top where the arms hang, narrowing to the waist, in a unit box.
Mesh Torso() {
    // The radii reach 1, so this is 2 across but 1 high, which is why Stretch halves the width and
    // depth only.
    return Lathe({{0.0f, 0.5f},
                  {0.55f, 0.47f},
                  {0.9f, 0.36f},
                  {1.0f, 0.2f},
                  {0.93f, -0.05f},
                  {0.8f, -0.3f},
                  {0.74f, -0.46f},
                  {0.0f, -0.5f}});
}

// A taper reads its size as top radius, length and foot radius; the other shapes read it as width,
// height and depth.
Mesh ShapeMesh(const BodyPart& part) {
    switch (part.shape) {
        case Shape::Ellipsoid: return Mesh::Sphere(0.5f, kSegments, kSegments / 2 + 1);
        case Shape::Box: return Mesh::Box(glm::vec3(1.0f));
        case Shape::Cylinder: return Mesh::Cylinder(0.5f, 1.0f, kSegments);
        case Shape::Cone: return Mesh::Cone(0.5f, 1.0f, kSegments);
        case Shape::Taper: return Taper(part.size.x, part.size.y, part.size.z);
        case Shape::Torso: return Torso();
    }
    return Mesh();
}

// Primitives are unit-sized and are stretched to the part's size; a taper is built to size.
glm::vec3 Stretch(const BodyPart& part) {
    if (part.shape == Shape::Taper) return glm::vec3(1.0f);
    if (part.shape == Shape::Torso) return {part.size.x * 0.5f, part.size.y, part.size.z * 0.5f};
    return part.size;
}

// Shifts a cone down its own axis by half its height, so one 0.3 tall moves by 0.15.
glm::vec3 ConeLift(const BodyPart& part) {
    return part.shape == Shape::Cone ? glm::vec3(0.0f, -0.5f * part.size.y, 0.0f) : glm::vec3(0.0f);
}

BodyPart Piece(int bone, Shape shape, glm::vec3 size, glm::vec3 offset, glm::vec3 colour) {
    BodyPart part;
    part.bone = bone;
    part.shape = shape;
    part.size = size;
    part.offset = offset;
    part.colour = colour;
    return part;
}

// The figure every look starts from: torso, head, limbs, fists and boots in its palette.
std::vector<BodyPart> BaseBody(const FighterLook& look, const BoneOrigins& origins) {
    // The indices found here go into origins unchecked, so each name has to be one the skeleton
    // knows.
    const auto bone = [](std::string_view name) { return HumanoidSkeleton::FindBone(name); };
    const auto length = [&](std::string_view from, std::string_view to) {
        return glm::distance(origins[static_cast<std::size_t>(bone(from))], origins[static_cast<std::size_t>(bone(to))]);
    };
    const float spineLength = length("Spine", "Chest");
    const float chestLength = length("Chest", "Neck");
    const float neckLength = length("Neck", "Head");
    // Limbs are measured on the left and used for both sides, which relies on a symmetrical
    // skeleton.
    const float upperArm = length("LeftUpperArm", "LeftForearm");
    const float forearm = length("LeftForearm", "LeftHand");
    const float thigh = length("LeftThigh", "LeftShin");
    const float shin = length("LeftShin", "LeftFoot");
    const float ankle = origins[static_cast<std::size_t>(bone("LeftFoot"))].y;
    const float head = look.headSize;
    // With sleeves at 0 the arm is bare, at 1 the upper arm takes the top's colour, and at 2 the
    // forearm does too.
    const glm::vec3 sleeve = look.sleeves >= 1 ? look.top : look.skin;
    const glm::vec3 cuff = look.sleeves >= 2 ? look.top : look.skin;
    const glm::vec3 shinColour = look.trousers ? look.bottom : look.skin;

    std::vector<BodyPart> parts = {
        Piece(bone("Hips"), Shape::Ellipsoid, {look.waistWidth * 1.12f, 0.2f, look.chestDepth * 0.92f}, {0, 0.01f, 0},
              look.bottom),
        Piece(bone("Spine"), Shape::Ellipsoid, {look.waistWidth, spineLength * 1.7f, look.chestDepth * 0.85f},
              {0, spineLength * 0.55f, 0}, look.top),
        Piece(bone("Chest"), Shape::Torso, {look.chestWidth, chestLength * 1.25f, look.chestDepth},
              {0, chestLength * 0.5f, 0}, look.top),
        Piece(bone("Neck"), Shape::Cylinder, {0.1f, neckLength * 2.2f, 0.1f}, {0, neckLength * 0.5f, 0}, look.skin),
        Piece(bone("Head"), Shape::Ellipsoid, {head * 0.84f, head, head * 0.92f}, {0, head * 0.5f, 0.01f}, look.skin),
    };
    // Left is +x. Limb tapers hang down -y from their own joint, so they need no mirroring.
    for (const char* side : {"Left", "Right"}) {
        const float x = side[0] == 'L' ? 1.0f : -1.0f;
        const std::string s(side);
        parts.push_back(Piece(bone(s + "UpperArm"), Shape::Ellipsoid, glm::vec3(look.armRadius * 2.7f),
                              {0, -look.armRadius * 0.3f, 0}, sleeve));
        parts.push_back(Piece(bone(s + "UpperArm"), Shape::Taper,
                              {look.armRadius * 1.1f, upperArm, look.armRadius * 0.88f}, {}, sleeve));
        parts.push_back(Piece(bone(s + "Forearm"), Shape::Taper,
                              {look.armRadius * 0.92f, forearm * 0.92f, look.armRadius * 0.74f}, {}, cuff));
        parts.push_back(Piece(bone(s + "Hand"), Shape::Ellipsoid,
                              {look.fistSize * 0.78f, look.fistSize, look.fistSize * 0.95f},
                              {x * 0.005f, -look.fistSize * 0.42f, 0.01f}, look.gloves));
        parts.push_back(Piece(bone(s + "Thigh"), Shape::Taper, {look.legRadius * 1.18f, thigh, look.legRadius * 0.86f},
                              {}, look.bottom));
        parts.push_back(Piece(bone(s + "Shin"), Shape::Taper, {look.legRadius * 0.86f, shin, look.legRadius * 0.6f},
                              {}, shinColour));
        // The boot is at least 0.07 high however low the ankle. Moved ahead by 0.28 of its length,
        // it reaches 0.22 behind the ankle and 0.78 in front.
        parts.push_back(Piece(bone(s + "Foot"), Shape::Ellipsoid,
                              {look.legRadius * 1.35f, std::max(ankle * 1.6f, 0.07f), look.footLength},
                              {0, -ankle * 0.35f, look.footLength * 0.28f}, look.boots));
    }
    // Eyes, so the facing reads even when small.
    for (const float x : {1.0f, -1.0f})
        parts.push_back(Piece(bone("Head"), Shape::Ellipsoid, {head * 0.13f, head * 0.11f, head * 0.06f},
                              {x * head * 0.18f, head * 0.52f, head * 0.44f}, {0.08f, 0.07f, 0.1f}));
    return parts;
}

}  // namespace

// A bone index outside the skeleton throws std::out_of_range here.
void FighterBodyMesh::Add(const BodyPart& part, const BoneOrigins& origins, const glm::vec3& glowColour) {
    const glm::vec3 origin = origins.at(static_cast<std::size_t>(part.bone));
    // Read from right to left: stretch, lift, turn, then move. The lift comes after the stretch so
    // that it is in real size, and before the turn so that it follows the tilted axis.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), origin + part.offset) *
                                glm::toMat4(glm::quat(glm::radians(part.rotation))) *
                                glm::translate(glm::mat4(1.0f), ConeLift(part)) *
                                glm::scale(glm::mat4(1.0f), Stretch(part));
    // A glowing part takes the look's glow colour, and its own colour is ignored.
    Mesh& target = part.glows ? glow : body;
    target.Append(ShapeMesh(part), placement, glm::vec4(part.glows ? glowColour : part.colour, 1.0f),
                  static_cast<std::uint32_t>(part.bone));
}

FighterBodyMesh FighterBodyMesh::Build(const FighterLook& look, const BoneOrigins& origins) {
    FighterBodyMesh mesh;
    for (const BodyPart& part : BaseBody(look, origins)) mesh.Add(part, origins, look.glow);
    for (const BodyPart& part : look.pieces) mesh.Add(part, origins, look.glow);
    return mesh;
}

}  // namespace game
