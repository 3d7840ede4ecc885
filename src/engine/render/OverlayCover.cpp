#include "engine/render/OverlayCover.h"

#include <cstdint>
#include <glm/common.hpp>
#include <vector>
#include <glm/vec3.hpp>

namespace engine {
namespace {

// Pixels are filled where their centres, at half pixels, fall inside a triangle.
bool ReachesEveryPixel(glm::vec2 low, glm::vec2 high, glm::ivec2 size) {
    return low.x < 0.5f && low.y < 0.5f && high.x > static_cast<float>(size.x) - 0.5f &&
           high.y > static_cast<float>(size.y) - 0.5f;
}

bool ClipsNothing(const std::optional<ScissorRect>& scissor, glm::ivec2 size) {
    return !scissor || (scissor->x <= 0 && scissor->y <= 0 && scissor->x + scissor->width >= size.x &&
                        scissor->y + scissor->height >= size.y);
}

// The corner of the box [low, high] that a triangle on three of its corners leaves out, as
// (right, bottom); nothing when a corner of the triangle is none of the box's or two coincide.
std::optional<glm::bvec2> CornerLeftOut(const Vertex2D* triangle, glm::vec2 low, glm::vec2 high) {
    bool used[2][2] = {};
    for (int k = 0; k < 3; ++k) {
        const glm::vec2 p = triangle[k].position;
        if ((p.x != low.x && p.x != high.x) || (p.y != low.y && p.y != high.y)) return std::nullopt;
        bool& corner = used[p.x == high.x][p.y == high.y];
        if (corner) return std::nullopt;
        corner = true;
    }
    for (int right = 0; right < 2; ++right)
        for (int bottom = 0; bottom < 2; ++bottom)
            if (!used[right][bottom]) return glm::bvec2(right != 0, bottom != 0);
    return std::nullopt;
}

// Whether the two triangles from `corners` are an opaque rectangle over the whole window:
// every corner opaque and a corner of their box, and the triangles leaving out opposite
// corners, so they meet along a diagonal.
bool CoversWindow(const Vertex2D* corners, glm::ivec2 size) {
    glm::vec2 low = corners[0].position;
    glm::vec2 high = low;
    for (int i = 0; i < 6; ++i) {
        // Each corner of a cover lies at or past a corner of the window: most triangles of a
        // frame fail here, at their first.
        const glm::vec2 p = corners[i].position;
        const bool pastAnEdgeAcross = p.x < 0.5f || p.x > static_cast<float>(size.x) - 0.5f;
        const bool pastAnEdgeDown = p.y < 0.5f || p.y > static_cast<float>(size.y) - 0.5f;
        if (!pastAnEdgeAcross || !pastAnEdgeDown || corners[i].colour.a < 1.0f) return false;
        low = glm::min(low, corners[i].position);
        high = glm::max(high, corners[i].position);
    }
    if (!ReachesEveryPixel(low, high, size)) return false;
    const std::optional<glm::bvec2> first = CornerLeftOut(corners, low, high);
    const std::optional<glm::bvec2> second = CornerLeftOut(corners + 3, low, high);
    return first && second && first->x != second->x && first->y != second->y;
}

bool OneColour(const Vertex2D* corners) {
    for (int i = 1; i < 6; ++i)
        if (corners[i].colour != corners[0].colour) return false;
    return true;
}

// The six corners of the two triangles from index `first`.
void PairAt(const Overlay2D& overlay, std::size_t first, Vertex2D (&corners)[6]) {
    for (int i = 0; i < 6; ++i) corners[i] = overlay.vertices()[overlay.indices()[first + i]];
}

// The overlay from index `first` of batch `from` on.
Overlay2D From(const Overlay2D& overlay, std::size_t from, std::size_t first) {
    const std::vector<Overlay2D::Batch>& batches = overlay.batches();
    Overlay2D shown;
    shown.Clear(overlay.size());
    OverlayMesh rest;
    std::vector<std::uint32_t> placed;
    for (std::size_t b = from; b < batches.size(); ++b) {
        const Overlay2D::Batch& batch = batches[b];
        const std::size_t start = b == from ? first : batch.firstIndex;
        rest.vertices.clear();
        rest.indices.clear();
        placed.assign(batch.vertexCount, ~0u);
        for (std::size_t i = start; i < batch.firstIndex + batch.indexCount; ++i) {
            const std::size_t corner = overlay.indices()[i] - batch.firstVertex;
            if (placed[corner] == ~0u) {
                placed[corner] = static_cast<std::uint32_t>(rest.vertices.size());
                rest.vertices.push_back(overlay.vertices()[batch.firstVertex + corner]);
            }
            rest.indices.push_back(placed[corner]);
        }
        shown.AddMesh(rest, batch.texture, batch.scissor, batch.effect);
    }
    return shown;
}

}  // namespace

std::optional<OverlayCover> FindCover(const Overlay2D& overlay) {
    const std::vector<Overlay2D::Batch>& batches = overlay.batches();
    for (std::size_t b = batches.size(); b-- > 0;) {
        const Overlay2D::Batch& batch = batches[b];
        if (batch.texture || batch.effect.kind != OverlayEffect::Kind::None ||
            !ClipsNothing(batch.scissor, overlay.size()) || batch.indexCount < 6)
            continue;
        // Any two triangles in a row, the last pair first.
        for (std::size_t pair = batch.firstIndex + batch.indexCount - 6;; pair -= 3) {
            Vertex2D corners[6];
            PairAt(overlay, pair, corners);
            if (CoversWindow(corners, overlay.size())) {
                if (!OneColour(corners)) return OverlayCover{.shown = From(overlay, b, pair)};
                return OverlayCover{glm::vec4(glm::vec3(corners[0].colour), 1.0f), From(overlay, b, pair + 6)};
            }
            if (pair < batch.firstIndex + 3) break;
        }
    }
    return std::nullopt;
}

}  // namespace engine
