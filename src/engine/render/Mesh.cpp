/*
 * Builds and edits triangle meshes on the CPU, keeping the overall box and a box for each bone in
 * step as vertices join. Changes to the geometry or normals raise the revision, which tells
 * holders of a GPU copy to rebuild it. The free functions at the end merge boxes and move them
 * through a matrix.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    SetGeometry(std::move(vertices), std::move(indices));
}

// A triangle list that points past its vertices would read stray memory on the GPU, so
// it is refused whole.
void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    std::string fault;
    if (indices.size() % 3 != 0) fault = std::to_string(indices.size()) + " indices is not a whole number of triangles";
    for (std::uint32_t index : indices) {
        if (fault.empty() && index >= vertices.size())
            fault = "index " + std::to_string(index) + " is past the last of " + std::to_string(vertices.size()) + " vertices";
    }
    // Raised even for a refused list, since the mesh becomes empty and a copy of the old geometry
    // would be stale.
    ++revision_;
    bounds_ = {};
    boneBounds_.clear();
    if (!fault.empty()) {
        Log::Error("Mesh refused: " + fault);
        vertices_.clear();
        indices_.clear();
        return;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    for (std::size_t i = 0; i < vertices_.size(); ++i) Measure(vertices_[i], i == 0);
}

void Mesh::Append(const Mesh& part, const glm::mat4& placement, const glm::vec4& colour, std::uint32_t bone) {
    // Taken before any vertex is added: with 100 vertices already here, the part's index 2 becomes
    // 102. The part must be another mesh, as this loop grows the list it would be reading.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. The
    // placement must be invertible, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (MeshVertex vertex : part.vertices_) {
        vertex.position = glm::vec3(placement * glm::vec4(vertex.position, 1.0f));
        vertex.normal = glm::normalize(normalMatrix * vertex.normal);
        vertex.colour *= colour;
        // The whole part follows one bone, replacing any bones and weights it had.
        vertex.bone = bone;
        vertex.secondBone = bone;
        vertex.secondWeight = 0.0f;
        vertices_.push_back(vertex);
        Measure(vertex, vertices_.size() == 1);
    }
    for (std::uint32_t index : part.indices_) indices_.push_back(base + index);
    ++revision_;
}

void Mesh::RecalculateNormals() {
    for (MeshVertex& vertex : vertices_) vertex.normal = glm::vec3(0.0f);
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        MeshVertex& a = vertices_[indices_[i]];
        MeshVertex& b = vertices_[indices_[i + 1]];
        MeshVertex& c = vertices_[indices_[i + 2]];
        // Unnormalised: larger triangles weigh more.
        const glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += faceNormal;
        b.normal += faceNormal;
        c.normal += faceNormal;
    }
    for (MeshVertex& vertex : vertices_) {
        const float length = glm::length(vertex.normal);
        // Vertices in no triangle, or whose faces cancel out, have no direction to normalise and
        // point up instead of dividing by zero.
        vertex.normal = length > 0.0f ? vertex.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++revision_;
}

// Sorts whole triangles by their centre, so a piece may reach past its stretch. With length 10,
// centres at z 12 and -3 fall in stretches 1 and -1. Pieces come out in order of stretch number,
// empty stretches are skipped, and the length must not be zero.
std::vector<Mesh> Mesh::SplitAlongZ(float length) const {
    struct Piece {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::unordered_map<std::uint32_t, std::uint32_t> renumbered;  // this mesh's index to the piece's
    };
    std::map<long, Piece> pieces;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const float centre = (vertices_[indices_[i]].position.z + vertices_[indices_[i + 1]].position.z +
                              vertices_[indices_[i + 2]].position.z) / 3.0f;
        Piece& piece = pieces[std::lround(std::floor(centre / length))];
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            // A corner already in this piece keeps its number; a new one gets the next. Vertices
            // shared by two pieces are copied into both.
            const auto [at, added] = piece.renumbered.try_emplace(indices_[corner], static_cast<std::uint32_t>(piece.vertices.size()));
            if (added) piece.vertices.push_back(vertices_[indices_[corner]]);
            piece.indices.push_back(at->second);
        }
    }
    std::vector<Mesh> split;
    for (auto& [stretch, piece] : pieces) split.emplace_back(std::move(piece.vertices), std::move(piece.indices));
    return split;
}

// Called for each vertex as it joins, so the boxes never need a pass of their own.
void Mesh::Measure(const MeshVertex& vertex, bool first) {
    const Bounds point{vertex.position, vertex.position};
    bounds_ = first ? point : Merged(bounds_, point);
    auto grow = [&](std::uint32_t bone) {
        // Bones skipped by the resize stay marked unused, so their empty boxes are not merged in.
        if (bone >= boneBounds_.size()) boneBounds_.resize(bone + 1);
        BoneBounds& entry = boneBounds_[bone];
        entry.box = entry.used ? Merged(entry.box, point) : point;
        entry.used = true;
    };
    // A second weight of 0.25 grows both bones' boxes, 0 only the first bone's and 1 only the
    // second's.
    if (vertex.secondWeight < 1.0f) grow(vertex.bone);
    if (vertex.secondWeight > 0.0f) grow(vertex.secondBone);
}

Bounds Merged(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Boxes all eight moved corners, because a rotation can make any of them the furthest. The bits of
// i choose max over min: 5 is max x, min y, max z.
Bounds Placed(const Bounds& box, const glm::mat4& placement) {
    const glm::vec3 first(placement * glm::vec4(box.min, 1.0f));
    Bounds placed{first, first};
    for (int i = 1; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
        const glm::vec3 p(placement * glm::vec4(corner, 1.0f));
        placed.min = glm::min(placed.min, p);
        placed.max = glm::max(placed.max, p);
    }
    return placed;
}

}  // namespace engine
