// The procedural primitives of Mesh.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

// Builds a surface of revolution around y from a profile of (radius, y, normal) rings.
struct Ring {
    // Rings must run from low y to high y, as the winding in AddRevolution depends on it. A radius
    // of 0 makes a pole or tip.
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up) in the profile plane
    float v;
};

// Appends one row of vertices per ring and joins neighbouring rows with two triangles a segment.
// Fewer than two rings add no triangles, and `segments` must be above 0, which callers ensure by
// raising it to 3.
void AddRevolution(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices,
                   const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Ring& ring : rings) {
        // The first column is repeated at the end with u = 1. Sharing it would make the last
        // segment's texture run back from nearly 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.0f * kPi;
            const float c = std::cos(angle);
            const float sn = std::sin(angle);
            MeshVertex vertex;
            // Angle 0 lies on +z and turns towards +x, the same as in AddCap, so the rims of side
            // and cap coincide.
            vertex.position = {ring.radius * sn, ring.y, ring.radius * c};
            vertex.normal = glm::normalize(glm::vec3(ring.normal.x * sn, ring.normal.y, ring.normal.x * c));
            vertex.uv = {u, ring.v};
            vertices.push_back(vertex);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 4 segments a row is 5 vertices, so ring 1, segment 2 gives a = base + 7 and b =
            // base + 12, straight above it. Going along the ring and then up makes the cross
            // product point outwards. At a pole one triangle of each pair has no area.
            const std::uint32_t a = base + r * stride + s;
            const std::uint32_t b = a + stride;
            indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    }
}

// A flat disc closing a revolution at height y, facing up (+1) or down (-1).
void AddCap(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, float radius, float y,
            float facing, int segments) {
    // A cap has its own rim vertices, because its normals point along y while the side's point
    // outwards; sharing them would round off the edge.
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{0.0f, y, 0.0f}, {0.0f, facing, 0.0f}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        const float sn = std::sin(angle);
        const float c = std::cos(angle);
        vertices.push_back({{radius * sn, y, radius * c}, {0.0f, facing, 0.0f}, {0.5f + 0.5f * sn, 0.5f + 0.5f * c}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s;
        // Seen from above, a to a + 1 runs from +z towards +x, which faces up; a cap facing down
        // swaps the two.
        if (facing > 0.0f) indices.insert(indices.end(), {centre, a, a + 1});
        else indices.insert(indices.end(), {centre, a + 1, a});
    }
}

}  // namespace

Mesh Mesh::Box(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Each face: normal, and the two in-plane axes whose cross product is the normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // Four vertices a face, 24 in all, so each face keeps its flat normal and the whole texture.
    for (const auto& face : faces) {
        const glm::vec3 n = face[0], u = face[1], v = face[2];
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& corner : corners) {
            MeshVertex vertex;
            // Corners are found on a cube from -1 to 1 and scaled by the half size. For size (2,
            // 4, 6), corner (-1, -1) of the +x face is (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
            vertex.position = (n + u * corner.x + v * corner.y) * h;
            vertex.normal = n;
            vertex.uv = {corner.x * 0.5f + 0.5f, 0.5f - corner.y * 0.5f};
            vertices.push_back(vertex);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    // Three segments and two rings are the least that enclose a volume: a pole, a triangular
    // equator and a pole.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Ring> profile;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * kPi;
        // Runs from the bottom pole (0, -1) through the equator (1, 0) to the top pole (0, 1), the
        // upward order AddRevolution needs. On a sphere the unit normal times the radius is also
        // the position.
        const glm::vec2 n{std::sin(polar), -std::cos(polar)};
        profile.push_back({radius * n.x, radius * n.y, n, 1.0f - v});
    }
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    AddRevolution(vertices, indices, profile, segments);
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh Mesh::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // Half the straight part between the caps: a radius of 0.5 and height of 2 give 0.5. A height
    // below the diameter gives 0, so the shape becomes a sphere and is then longer than asked.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int capRings = std::max(segments / 4, 2);
    std::vector<Ring> profile;
    for (int r = 0; r <= capRings; ++r) {  // bottom hemisphere, pole first
        const float polar = static_cast<float>(r) / static_cast<float>(capRings) * kPi * 0.5f;
        const glm::vec2 n{std::sin(polar), -std::cos(polar)};
        profile.push_back({radius * n.x, -half + radius * n.y, n, 0.0f});
    }
    // The equator appears twice, at -half and at +half, and the strip between those two rings is
    // the straight side.
    for (int r = 0; r <= capRings; ++r) {  // top hemisphere, equator first
        const float polar = kPi * 0.5f + static_cast<float>(r) / static_cast<float>(capRings) * kPi * 0.5f;
        const glm::vec2 n{std::sin(polar), -std::cos(polar)};
        profile.push_back({radius * n.x, half + radius * n.y, n, 0.0f});
    }
    const float total = 2.0f * (half + radius);
    // v follows height, not ring number, so the texture is not squeezed into the caps. With half =
    // radius = 0.5 the bottom gets 1, the lower equator 1 - 0.5 / 2 = 0.75 and the top 0. The test
    // avoids dividing by zero for a capsule of no size.
    for (Ring& ring : profile) ring.v = total > 0.0f ? 1.0f - (ring.y + half + radius) / total : 0.0f;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    AddRevolution(vertices, indices, profile, segments);
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Both rings share one outward normal, so the side shades as round while staying straight from
    // bottom to top.
    AddRevolution(vertices, indices, {{radius, -half, {1, 0}, 1.0f}, {radius, half, {1, 0}, 0.0f}}, segments);
    AddCap(vertices, indices, radius, half, 1.0f, segments);
    AddCap(vertices, indices, radius, -half, -1.0f, segments);
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // The side normal leans up by the slope of the flank.
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // The tip is a ring of radius 0, whose vertices share a position but keep their own segment's
    // normal, so the shading stays round up to the point.
    AddRevolution(vertices, indices, {{radius, 0.0f, n, 1.0f}, {0.0f, height, n, 0.0f}}, segments);
    AddCap(vertices, indices, radius, 0.0f, -1.0f, segments);
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh Mesh::Plane(const glm::vec2& size, int divisions) {
    divisions = std::max(divisions, 1);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int z = 0; z <= divisions; ++z) {
        for (int x = 0; x <= divisions; ++x) {
            const glm::vec2 f{static_cast<float>(x) / static_cast<float>(divisions),
                              static_cast<float>(z) / static_cast<float>(divisions)};
            MeshVertex vertex;
            vertex.position = {(f.x - 0.5f) * size.x, 0.0f, (f.y - 0.5f) * size.y};
            // The normal is left at MeshVertex's default, which is already +y.
            vertex.uv = f;
            vertices.push_back(vertex);
        }
    }
    const auto stride = static_cast<std::uint32_t>(divisions + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(divisions); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(divisions); ++x) {
            const std::uint32_t a = z * stride + x;
            const std::uint32_t b = a + stride;
            // b lies one row further along +z, and z crossed with x is +y, so the triangles face
            // up. With 2 divisions a row is 3 vertices, and the square at x = 0, z = 1 has a = 3
            // and b = 6.
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return Mesh(std::move(vertices), std::move(indices));
}

}  // namespace engine
