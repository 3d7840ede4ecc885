/*
 * Provides the geometry and colour helpers that stages are built from. Solid shapes come back
 * centred on the origin, for Place to move, while Bar and DistantRidge return meshes already in
 * position. Flat sheets and silhouettes face +x, towards the camera, and have no back. Distant
 * scenery is designed in screen heights: RidgeOutline makes the profile, WorldYSeenAt converts it
 * for a depth, and Silhouette fills it down to a base line.
 */
#include "game/content/stages/StageShapes.h"

#include <cmath>
#include <initializer_list>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// Solves screenHeight = y * cos(pitch) + depth * sin(pitch) for y. With a pitch of 10 degrees, for
// example, a height of 2 at depth 45 gives (2 - 7.81) / 0.985 = -5.9, so far things must sit well
// below the floor.
float WorldYSeenAt(float screenHeight, float depth) {
    const float pitch = glm::radians(kStageCameraPitch);
    return (screenHeight - depth * std::sin(pitch)) / std::cos(pitch);
}

// Scale applies first, then rotation, then translation, so a scale stretches the shape along its
// own axes. The turns go about x, then y, then z.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::quat(glm::radians(eulerDegrees))) *
           glm::scale(glm::mat4(1.0f), scale);
}

// Each byte becomes a channel from 0 to 1 and alpha is 1: 0xFFB347 gives about (1.0, 0.70, 0.28).
// Bits above the lower 24 are ignored.
glm::vec4 Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Channels are capped at 1 one by one, so strong brightening can shift the hue: 0.9 * 1.2 becomes
// 1.0, not 1.08. Alpha is kept.
glm::vec4 Shade(const glm::vec4& colour, float factor) {
    return {glm::min(glm::vec3(colour) * factor, glm::vec3(1.0f)), colour.a};
}

// A gable with its ridge along z. Every size must be above zero, since a flat face has no
// direction to normalise.
engine::Mesh Wedge(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 left{-h.x, -h.y, 0.0f};
    const glm::vec3 right{h.x, -h.y, 0.0f};
    const glm::vec3 apex{0.0f, h.y, 0.0f};
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Flat-shaded faces, each with its own corners, listed so cross(b - a, c - a) faces out.
    auto face = [&](std::initializer_list<glm::vec3> corners) {
        const glm::vec3* c = corners.begin();
        const glm::vec3 normal = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& corner : corners) vertices.push_back({corner, normal, {0.5f, 0.5f}});
        // Fans out from the first corner: four corners give triangles (0, 1, 2) and (0, 2, 3).
        // This needs convex faces.
        for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
    };
    const glm::vec3 front{0.0f, 0.0f, -h.z};
    const glm::vec3 back{0.0f, 0.0f, h.z};
    face({left + front, apex + front, right + front});
    face({left + back, right + back, apex + back});
    face({left + front, left + back, apex + back, apex + front});
    face({right + front, apex + front, apex + back, right + back});
    face({left + front, right + front, right + back, left + back});
    return engine::Mesh(std::move(vertices), std::move(indices));
}

engine::Mesh TaperedBox(const glm::vec3& size, float topScale) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec2 bottom{h.x, h.z};
    // Only x and z shrink towards the top. `topScale` must stay above zero, or the top face
    // collapses to a point and has no normal.
    const glm::vec2 top = bottom * topScale;
    auto corner = [&](int i, bool upper) {
        // The vec2 holds half sizes in x and z, so half.y below is a z extent.
        const glm::vec2 half = upper ? top : bottom;
        const float sx = (i == 1 || i == 2) ? 1.0f : -1.0f;
        const float sz = (i >= 2) ? 1.0f : -1.0f;
        return glm::vec3(sx * half.x, upper ? h.y : -h.y, sz * half.y);
    };
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    auto face = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& p : {a, b, c, d}) vertices.push_back({p, normal, {0.5f, 0.5f}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Corners 0..3 run (-x,-z), (+x,-z), (+x,+z), (-x,+z).
    for (int i = 0; i < 4; ++i) {
        // Wraps from corner 3 to corner 0, closing the ring of sides.
        const int j = (i + 1) % 4;
        face(corner(i, false), corner(i, true), corner(j, true), corner(j, false));
    }
    face(corner(0, true), corner(3, true), corner(2, true), corner(1, true));
    face(corner(0, false), corner(1, false), corner(2, false), corner(3, false));
    return engine::Mesh(std::move(vertices), std::move(indices));
}

engine::Mesh Bar(const glm::vec3& from, const glm::vec3& to, float thickness) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    engine::Mesh bar;
    // Equal end points give an empty mesh; the division by length below would otherwise be by
    // zero.
    if (length <= 0.0f) return bar;
    const glm::quat turn(glm::vec3(0.0f, 1.0f, 0.0f), along / length);  // the shortest turn from +y
    bar.Append(engine::Mesh::Box({thickness, length, thickness}),
               glm::translate(glm::mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(turn));
    return bar;
}

engine::Mesh GradientSheet(float halfWidth, const std::vector<GradientStop>& stops) {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Each stop adds two vertices, at -z and then +z. Stops must run from bottom to top, or the
    // faces turn away to -x.
    for (std::size_t row = 0; row < stops.size(); ++row) {
        for (float z : {-halfWidth, halfWidth}) {
            engine::MeshVertex vertex;
            vertex.position = {0.0f, stops[row].y, z};
            vertex.normal = {1.0f, 0.0f, 0.0f};
            vertex.colour = stops[row].colour;
            vertices.push_back(vertex);
        }
    }
    // Writing row + 1 on the left avoids subtracting from an unsigned zero, so an empty or single
    // stop yields no triangles.
    for (std::uint32_t row = 0; row + 1 < stops.size(); ++row) {
        const std::uint32_t a = row * 2;
        // Seen from +x, +z is to the right and +y up: (a, a+2, a+1) turns the face to +x.
        indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return engine::Mesh(std::move(vertices), std::move(indices));
}

// In each outline point x holds the z position and y the top. Points must go up in z and lie above
// `bottom` for the faces to look towards +x.
engine::Mesh Silhouette(float bottom, const std::vector<glm::vec2>& outline) {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const glm::vec2& point : outline) {
        for (float y : {bottom, point.y}) {
            engine::MeshVertex vertex;
            vertex.position = {0.0f, y, point.x};
            vertex.normal = {1.0f, 0.0f, 0.0f};
            vertices.push_back(vertex);
        }
    }
    for (std::uint32_t i = 0; i + 1 < outline.size(); ++i) {
        const std::uint32_t a = i * 2;  // bottom of this column; a + 1 its top, a + 2 the next bottom
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    return engine::Mesh(std::move(vertices), std::move(indices));
}

std::vector<glm::vec2> RidgeOutline(engine::Random& random, float halfWidth, float spacing, float low, float high) {
    // Random phases shift the three waves, so ridges drawn from one generator get different
    // profiles.
    float phase[3];
    for (float& p : phase) p = random.Range(0.0f, 6.2831853f);
    std::vector<glm::vec2> outline;
    // The small margin keeps the last point at +halfWidth despite rounding. `spacing` must be
    // positive or the loop would not end.
    for (float z = -halfWidth; z <= halfWidth + 1e-3f; z += spacing) {
        // The parts add up to 0.5 plus or minus 0.49, so the clamp is just a guard. A swell of 0.5
        // between 3.0 and 6.2 gives a height of 4.6.
        const float swell = 0.5f + 0.2f * std::sin(z * 0.3f + phase[0]) + 0.15f * std::sin(z * 0.7f + phase[1]) +
                            0.08f * std::sin(z * 1.9f + phase[2]) + random.Range(-0.06f, 0.06f);
        outline.push_back({z, low + (high - low) * glm::clamp(swell, 0.0f, 1.0f)});
    }
    return outline;
}

engine::Mesh DistantRidge(engine::Random& random, float depth, float spacing, float low, float high) {
    std::vector<glm::vec2> outline = RidgeOutline(random, 120.0f, spacing, low, high);
    // Crest and base must be converted with the same depth that places the ridge, or it appears at
    // the wrong height.
    for (glm::vec2& point : outline) point.y = WorldYSeenAt(point.y, depth);
    engine::Mesh ridge;
    ridge.Append(Silhouette(WorldYSeenAt(-3.0f, depth), outline), Place({-depth, 0.0f, 0.0f}));
    return ridge;
}

}  // namespace game
