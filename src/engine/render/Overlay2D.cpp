#include "engine/render/Overlay2D.h"

namespace engine {
namespace {
bool SameClip(const std::optional<ScissorRect>& a, const std::optional<ScissorRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

void Overlay2D::Clear(glm::ivec2 size) {
    size_ = size;
    vertices_.clear();
    batches_.clear();
}

void Overlay2D::AddTriangles(const Vertex2D* vertices, std::size_t count, const Texture* texture,
                             std::optional<ScissorRect> scissor, const OverlayEffect& effect) {
    count -= count % 3;  // a stray corner is not a triangle
    if (!vertices || count == 0) return;
    // Each piece with an effect is a batch of its own: its halo may cover what came before
    // it but not what comes after.
    if (batches_.empty() || batches_.back().texture != texture || !SameClip(batches_.back().scissor, scissor) ||
        effect.kind != OverlayEffect::Kind::None || batches_.back().effect.kind != OverlayEffect::Kind::None)
        batches_.push_back({texture, scissor, vertices_.size(), 0, effect});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    batches_.back().count += count;
}

void Overlay2D::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour, const Texture* texture, glm::vec2 uvMin,
                        glm::vec2 uvMax, std::optional<ScissorRect> scissor) {
    const Vertex2D corners[6] = {
        {min, uvMin, colour},
        {{max.x, min.y}, {uvMax.x, uvMin.y}, colour},
        {max, uvMax, colour},
        {min, uvMin, colour},
        {max, uvMax, colour},
        {{min.x, max.y}, {uvMin.x, uvMax.y}, colour},
    };
    AddTriangles(corners, 6, texture, scissor);
}

}  // namespace engine
