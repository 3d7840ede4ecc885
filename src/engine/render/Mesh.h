#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 colour{1.0f};   // display colour, multiplies the material's base colour
    // Skinned meshes: indices into the renderer's bones. The vertex follows `bone`, blended
    // towards `secondBone` by `secondWeight` (0 follows `bone` alone, 1 `secondBone` alone),
    // so a surface can bend smoothly across a joint.
    std::uint32_t bone = 0;
    std::uint32_t secondBone = 0;
    float secondWeight = 0.0f;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// The smallest box holding both.
Bounds Merged(const Bounds& a, const Bounds& b);
// The box round `box` carried by `placement` (its eight corners moved).
Bounds Placed(const Bounds& box, const glm::mat4& placement);

// Triangles in the object's own space, three indices a triangle, wound so that
// cross(b - a, c - a) points out of the surface. Primitives are centred on the origin;
// meshes built in code append placed and coloured primitives or their own vertices.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
    static Mesh Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
    // Along y: `height` is the whole length including both caps.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 32);
    // Base at y = 0, tip at y = height.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 32);
    // In the xz plane facing +y, split into `divisions` × `divisions` squares.
    static Mesh Plane(const glm::vec2& size = glm::vec2(10.0f), int divisions = 1);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    // Adds `part` moved by `placement`, tinted by `colour` and bound to `bone`.
    void Append(const Mesh& part, const glm::mat4& placement = glm::mat4(1.0f),
                const glm::vec4& colour = glm::vec4(1.0f), std::uint32_t bone = 0);
    // Smooth normals from the triangles, for meshes built from bare positions.
    void RecalculateNormals();
    // The triangles in stretches `length` long along z, each taken by where its centre lies,
    // nearest z first: scenery laid out along a line, so a view that sees part of the line
    // draws only the stretches it can see.
    std::vector<Mesh> SplitAlongZ(float length) const;

    Bounds bounds() const { return bounds_; }
    // Per bone index, the box of the vertices that bone moves, as their `bone` or, with some
    // weight, their `secondBone`; empty for bones no vertex follows. A skinned vertex is
    // drawn between its two bones' placements of it, so these boxes moved by their bones
    // hold the posed mesh.
    struct BoneBounds {
        bool used = false;
        Bounds box;
    };
    const std::vector<BoneBounds>& boneBounds() const { return boneBounds_; }
    // Bumped on every change, so GPU copies know when to refresh.
    unsigned revision() const { return revision_; }

private:
    void Measure(const MeshVertex& vertex, bool first);

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::vector<BoneBounds> boneBounds_;
    unsigned revision_ = 0;
};

}  // namespace engine
