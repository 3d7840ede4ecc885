#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

namespace engine {

class Texture;

// One corner of an overlay triangle.
struct Vertex2D {
    glm::vec2 position;  // window pixels, origin at the top-left corner, y down
    glm::vec2 uv;        // texture coordinate, (0, 0) = top-left pixel of the texture
    glm::vec4 colour;    // 0 to 1, straight alpha; multiplies the texture's colour
    // With an effect: the part of the texture (min, max) this triangle's picture comes
    // from; the triangle reaches past it to make room for the effect.
    glm::vec4 uvBox{0.0f};
};

// A halo drawn from the coverage of a batch's own texture (text glyphs), behind the batch:
// an outline all round, or a shadow to the lower right, `distance` window pixels out.
struct OverlayEffect {
    enum class Kind { None, Outline, Shadow };
    Kind kind = Kind::None;
    glm::vec4 colour{0.0f};
    float distance = 0.0f;
    bool operator==(const OverlayEffect&) const = default;
};

// A clip rectangle in window pixels, origin at the top-left corner.
struct ScissorRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Triangles that share their corners: three indices into `vertices` a triangle. A quad is
// four corners rather than six, and on a software rasteriser every corner is shaded on the
// thread that draws.
struct OverlayMesh {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    bool empty() const { return indices.empty(); }
};

// The 2D layer drawn over the finished 3D picture (after post-processing), every rendered
// frame. Painters registered with Renderer::AddOverlayPainter fill it in the order they
// were added; pieces are drawn as if in the order given, alpha-blended, without depth.
// Colours are display colours (what the screen shows), not lighting values.
class Overlay2D {
public:
    // Window size in pixels.
    glm::ivec2 size() const { return size_; }

    // Adds the mesh's triangles as one piece. A null texture draws plain colour. Anything
    // outside the window and `scissor` (when given) is not drawn: triangles wholly outside
    // are left out here, so they cost nothing to draw.
    void AddMesh(const OverlayMesh& mesh, const Texture* texture = nullptr,
                 std::optional<ScissorRect> scissor = std::nullopt, const OverlayEffect& effect = {});
    // Two triangles covering [min, max] with texture coordinates [uvMin, uvMax].
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour, const Texture* texture = nullptr,
                 glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f},
                 std::optional<ScissorRect> scissor = std::nullopt);

    // The draws: pieces that share a texture, a clip rectangle and an effect, `indexCount`
    // indices from `firstIndex` into the `vertexCount` vertices from `firstVertex`. A piece
    // joins the latest batch it may: one of its kind with nothing drawn after it that the
    // piece overlaps, so the picture is the one drawing piece by piece would give. A batch
    // with an effect draws twice, the effect of all its triangles, then the triangles
    // themselves, so it takes only pieces that overlap none of its own: no halo covers
    // another piece's picture.
    struct Batch {
        const Texture* texture = nullptr;
        std::optional<ScissorRect> scissor;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        OverlayEffect effect;
    };
    // In drawing order, batch by batch.
    const std::vector<Vertex2D>& vertices() const;
    const std::vector<std::uint32_t>& indices() const;  // into vertices(), whole
    const std::vector<Batch>& batches() const;

    // Starts an empty frame of the given window size.
    void Clear(glm::ivec2 size);

private:
    static constexpr std::size_t kNone = ~std::size_t{0};
    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        bool Overlaps(const Box& other) const;
        bool Contains(const Box& other) const;
    };
    // A piece's corners and indices (from its own first corner) as added.
    struct Piece {
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        std::size_t next = kNone;  // the next piece of its batch
    };
    struct Group {
        const Texture* texture = nullptr;
        std::optional<ScissorRect> scissor;
        OverlayEffect effect;
        Box bounds;
        std::size_t firstPiece = kNone;
        std::size_t lastPiece = kNone;
    };
    std::size_t GroupFor(const Texture* texture, const std::optional<ScissorRect>& scissor,
                         const OverlayEffect& effect, const Box& bounds);
    void Arrange() const;

    glm::ivec2 size_{0, 0};
    std::vector<Vertex2D> added_;
    std::vector<std::uint32_t> addedIndices_;
    std::vector<Piece> pieces_;
    std::vector<Group> groups_;
    std::vector<std::uint32_t> remap_;  // kept from piece to piece, so adding allocates nothing
    // The pieces arranged batch by batch, made when first asked for after a change.
    mutable bool arranged_ = true;
    mutable std::vector<Vertex2D> vertices_;
    mutable std::vector<std::uint32_t> indices_;
    mutable std::vector<Batch> batches_;
};

}  // namespace engine
