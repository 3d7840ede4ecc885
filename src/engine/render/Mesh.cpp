#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <string>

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
    ++revision_;
    if (!fault.empty()) {
        Log::Error("Mesh refused: " + fault);
        vertices_.clear();
        indices_.clear();
        return;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

void Mesh::Append(const Mesh& part, const glm::mat4& placement, const glm::vec4& colour, std::uint32_t bone) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (MeshVertex vertex : part.vertices_) {
        vertex.position = glm::vec3(placement * glm::vec4(vertex.position, 1.0f));
        vertex.normal = glm::normalize(normalMatrix * vertex.normal);
        vertex.colour *= colour;
        vertex.bone = bone;
        vertex.secondBone = bone;
        vertex.secondWeight = 0.0f;
        vertices_.push_back(vertex);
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
        vertex.normal = length > 0.0f ? vertex.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++revision_;
}

Bounds Mesh::bounds() const {
    if (vertices_.empty()) return {};
    Bounds box{vertices_.front().position, vertices_.front().position};
    for (const MeshVertex& vertex : vertices_) {
        box.min = glm::min(box.min, vertex.position);
        box.max = glm::max(box.max, vertex.position);
    }
    return box;
}

}  // namespace engine
