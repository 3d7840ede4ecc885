#include "engine/render/Overlay2D.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {
namespace {
bool SameClip(const std::optional<ScissorRect>& a, const std::optional<ScissorRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Contains(const Box& other) const {
        return min.x <= other.min.x && min.y <= other.min.y && other.max.x <= max.x && other.max.y <= max.y;
    }
};

Box BoundsOf(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
    return {glm::min(glm::min(a.position, b.position), c.position), glm::max(glm::max(a.position, b.position), c.position)};
}
}  // namespace

void Overlay2D::Clear(glm::ivec2 size) {
    size_ = size;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void Overlay2D::StartPiece(const Texture* texture, const std::optional<ScissorRect>& scissor,
                           const OverlayEffect& effect) {
    // Each piece with an effect is a batch of its own: its halo may cover what came before
    // it but not what comes after.
    if (batches_.empty() || batches_.back().texture != texture || !SameClip(batches_.back().scissor, scissor) ||
        effect.kind != OverlayEffect::Kind::None || batches_.back().effect.kind != OverlayEffect::Kind::None)
        batches_.push_back({texture, scissor, indices_.size(), 0, vertices_.size(), 0, effect});
}

void Overlay2D::AddMesh(const OverlayMesh& mesh, const Texture* texture, std::optional<ScissorRect> scissor,
                        const OverlayEffect& effect) {
    const std::size_t indexCount = mesh.indices.size() - mesh.indices.size() % 3;  // a stray index is no triangle
    if (indexCount == 0) return;
    Box visible{{0.0f, 0.0f}, glm::vec2(size_)};
    if (scissor) {
        const Box clip{{static_cast<float>(scissor->x), static_cast<float>(scissor->y)},
                       {static_cast<float>(scissor->x + scissor->width), static_cast<float>(scissor->y + scissor->height)}};
        visible = {glm::max(visible.min, clip.min), glm::min(visible.max, clip.max)};
    }
    Box bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const Vertex2D& vertex : mesh.vertices) {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    if (!bounds.Overlaps(visible)) return;
    StartPiece(texture, scissor, effect);
    Batch& batch = batches_.back();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    if (visible.Contains(bounds)) {
        vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(base + mesh.indices[i]);
        batch.indexCount += indexCount;
        batch.vertexCount += mesh.vertices.size();
        return;
    }
    // Partly out of sight: only the triangles that reach into view, and their corners.
    constexpr std::uint32_t kUnused = ~0u;
    remap_.assign(mesh.vertices.size(), kUnused);
    for (std::size_t i = 0; i < indexCount; i += 3) {
        const std::uint32_t* corners = &mesh.indices[i];
        if (!BoundsOf(mesh.vertices[corners[0]], mesh.vertices[corners[1]], mesh.vertices[corners[2]]).Overlaps(visible))
            continue;
        for (int k = 0; k < 3; ++k) {
            std::uint32_t& kept = remap_[corners[k]];
            if (kept == kUnused) {
                kept = static_cast<std::uint32_t>(vertices_.size());
                vertices_.push_back(mesh.vertices[corners[k]]);
            }
            indices_.push_back(kept);
        }
        batch.indexCount += 3;
    }
    batch.vertexCount += vertices_.size() - base;
    if (batch.indexCount == 0) batches_.pop_back();  // started for this piece, which kept nothing
}

void Overlay2D::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour, const Texture* texture, glm::vec2 uvMin,
                        glm::vec2 uvMax, std::optional<ScissorRect> scissor) {
    OverlayMesh rect;
    rect.vertices.assign({
        {min, uvMin, colour},
        {{max.x, min.y}, {uvMax.x, uvMin.y}, colour},
        {max, uvMax, colour},
        {{min.x, max.y}, {uvMin.x, uvMax.y}, colour},
    });
    rect.indices.assign({0, 1, 2, 0, 2, 3});
    AddMesh(rect, texture, scissor);
}

}  // namespace engine
