/*
 * Collects 2D triangles and merges them into few draw batches without changing what ends up on
 * top. AddMesh drops what is out of view, stores the rest as a piece and links it to a group of
 * equal texture, clip and effect. The vertex, index and batch lists are built from the groups when
 * first asked for after a change, then kept until the next one. Clear comes first in a frame, as
 * it sets the size that AddMesh culls against.
 */
#include "engine/render/Overlay2D.h"

#include <glm/common.hpp>

namespace engine {
namespace {
// Once both are known to be set or both unset, an unset `a` means neither clips, which counts as
// equal.
bool SameClip(const std::optional<ScissorRect>& a, const std::optional<ScissorRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

bool Overlay2D::Box::Overlaps(const Box& other) const {
    // Strict, so boxes that only share an edge do not overlap and neighbouring pieces can still be
    // batched past each other.
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

bool Overlay2D::Box::Contains(const Box& other) const {
    return min.x <= other.min.x && min.y <= other.min.y && other.max.x <= max.x && other.max.y <= max.y;
}

void Overlay2D::Clear(glm::ivec2 size) {
    size_ = size;
    added_.clear();
    addedIndices_.clear();
    pieces_.clear();
    groups_.clear();
    arranged_ = false;
}

// Looks from the newest group back for one the piece can join. With text on the left, a picture on
// the right and more text on the left, the last text skips the picture and joins the first. Had it
// touched the picture, the search would stop there and a new group begin. An index is returned
// because adding a group may move the others.
std::size_t Overlay2D::GroupFor(const Texture* texture, const std::optional<ScissorRect>& scissor,
                                const OverlayEffect& effect, const Box& bounds) {
    const bool plain = effect.kind == OverlayEffect::Kind::None;
    for (std::size_t g = groups_.size(); g-- > 0;) {
        const Group& group = groups_[g];
        // A plain piece draws after the batch's own pieces as it would have; a halo drawn
        // with the batch's must not reach the batch's pictures.
        if (group.texture == texture && SameClip(group.scissor, scissor) && group.effect == effect &&
            (plain || !group.bounds.Overlaps(bounds)))
            return g;
        if (group.bounds.Overlaps(bounds)) break;  // drawn over what it covers, it cannot go before it
    }
    groups_.push_back({texture, scissor, effect, bounds, kNone, kNone});
    return groups_.size() - 1;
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
    // Starts inside out so the first vertex sets both ends. A mesh without vertices keeps it that
    // way, overlaps nothing and is dropped below.
    Box bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const Vertex2D& vertex : mesh.vertices) {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    if (!bounds.Overlaps(visible)) return;
    // Counts are filled in once the geometry is stored. A piece's indices count from its own first
    // vertex, so it can later be copied anywhere.
    Piece piece{added_.size(), 0, addedIndices_.size(), 0};
    if (visible.Contains(bounds)) {
        added_.insert(added_.end(), mesh.vertices.begin(), mesh.vertices.end());
        addedIndices_.insert(addedIndices_.end(), mesh.indices.begin(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(indexCount));
    } else {
        // Partly out of sight: only the triangles that reach into view, and their corners.
        constexpr std::uint32_t kUnused = ~0u;
        // Maps each mesh vertex to its place in the piece, so a corner shared by kept triangles is
        // stored once. If corners 7, 9 and 4 come first they become 0, 1 and 2, and a later 9
        // reuses 1.
        remap_.assign(mesh.vertices.size(), kUnused);
        for (std::size_t i = 0; i < indexCount; i += 3) {
            const std::uint32_t* corners = &mesh.indices[i];
            Box triangle{glm::vec2(1e30f), glm::vec2(-1e30f)};
            for (int k = 0; k < 3; ++k) {
                triangle.min = glm::min(triangle.min, mesh.vertices[corners[k]].position);
                triangle.max = glm::max(triangle.max, mesh.vertices[corners[k]].position);
            }
            // Tested by the triangle's box, so one that only passes near a corner of the view may
            // be kept. Kept triangles are not cut to the edge.
            if (!triangle.Overlaps(visible)) continue;
            for (int k = 0; k < 3; ++k) {
                std::uint32_t& kept = remap_[corners[k]];
                if (kept == kUnused) {
                    kept = static_cast<std::uint32_t>(added_.size() - piece.firstVertex);
                    added_.push_back(mesh.vertices[corners[k]]);
                }
                addedIndices_.push_back(kept);
            }
        }
    }
    piece.vertexCount = added_.size() - piece.firstVertex;
    piece.indexCount = addedIndices_.size() - piece.firstIndex;
    // Must come before GroupFor, which could otherwise open a group with no piece in it. Nothing
    // is left behind, as vertices are only stored along with a kept triangle.
    if (piece.indexCount == 0) return;
    Group& group = groups_[GroupFor(texture, scissor, effect, bounds)];
    group.bounds = {glm::min(group.bounds.min, bounds.min), glm::max(group.bounds.max, bounds.max)};
    // A group's pieces need not be neighbours in `pieces_`, so they are chained in the order
    // added. If pieces 0 and 2 share a group, piece 0 points to 2 and piece 1 is passed over.
    if (group.lastPiece == kNone) group.firstPiece = pieces_.size();
    else pieces_[group.lastPiece].next = pieces_.size();
    group.lastPiece = pieces_.size();
    pieces_.push_back(piece);
    arranged_ = false;
}

// Runs from the const getters, so reading can rewrite the lists; a reference taken earlier should
// not be kept across AddMesh or Clear.
void Overlay2D::Arrange() const {
    if (arranged_) return;
    arranged_ = true;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    for (const Group& group : groups_) {
        Batch batch{group.texture, group.scissor, indices_.size(), 0, vertices_.size(), 0, group.effect};
        for (std::size_t p = group.firstPiece; p != kNone; p = pieces_[p].next) {
            const Piece& piece = pieces_[p];
            // Indices are shifted to count from the start of the whole vertex list: if 8 vertices
            // are already there, a piece's 0, 1, 2 become 8, 9, 10.
            const auto base = static_cast<std::uint32_t>(vertices_.size());
            const auto from = added_.begin() + static_cast<std::ptrdiff_t>(piece.firstVertex);
            vertices_.insert(vertices_.end(), from, from + static_cast<std::ptrdiff_t>(piece.vertexCount));
            for (std::size_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i)
                indices_.push_back(base + addedIndices_[i]);
        }
        batch.indexCount = indices_.size() - batch.firstIndex;
        batch.vertexCount = vertices_.size() - batch.firstVertex;
        batches_.push_back(batch);
    }
}

const std::vector<Vertex2D>& Overlay2D::vertices() const {
    Arrange();
    return vertices_;
}

const std::vector<std::uint32_t>& Overlay2D::indices() const {
    Arrange();
    return indices_;
}

const std::vector<Overlay2D::Batch>& Overlay2D::batches() const {
    Arrange();
    return batches_;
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
    // Two triangles sharing the diagonal from min to max. The uv corners are used as given, so
    // swapping an axis between uvMin and uvMax flips the picture.
    rect.indices.assign({0, 1, 2, 0, 2, 3});
    AddMesh(rect, texture, scissor);
}

}  // namespace engine
