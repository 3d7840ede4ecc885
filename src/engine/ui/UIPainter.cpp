/*
 * Paints the laid-out UI by handing this painter to each active visual in the layout's node order.
 * ToWindow turns a mesh into window pixels and Add queues such a mesh on the overlay; the two are
 * separate so that converted triangles can be kept and added again while the mapping stays equal.
 * The mapping is taken once, at construction, so a painter fits only the canvas and overlay sizes
 * of that moment.
 */
#include "engine/ui/UIPainter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/Visual.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// The divisor is held to at least 1 on both axes, so a screen of size zero still gives a finite
// scale.
UIPainter::UIPainter(Overlay2D& overlay)
    : overlay_(overlay),
      mapping_{Canvas::ScreenSize(), glm::vec2(overlay.size()) / glm::max(Canvas::ScreenSize(), glm::vec2(1.0f))} {}

void UIPainter::PaintLayout(const UILayout& layout) {
    Font::StartFrame();
    for (const UINode& node : layout.nodes())
        for (const Visual* visual : node.object->GetComponents<Visual>())
            if (visual->isActiveAndEnabled()) visual->Paint(*this, node);
}

glm::vec2 UIPainter::WindowPoint(glm::vec2 screenPoint) const {
    // The flip comes before the scaling because screenSize is in screen pixels: at height 1080 and
    // scale 0.5, y 1000 becomes 40.
    return glm::vec2(screenPoint.x, mapping_.screenSize.y - screenPoint.y) * mapping_.windowPerScreen;
}

OverlayMesh UIPainter::ToWindow(const UIMesh& mesh) const {
    const OverlayMesh& from = mesh.mesh();
    constexpr std::uint32_t kUnused = ~0u;
    // Maps a source vertex to its place in the new mesh, so a shared corner is copied once.
    std::vector<std::uint32_t> placed(from.vertices.size(), kUnused);
    OverlayMesh window;
    window.vertices.reserve(from.vertices.size());
    window.indices.reserve(from.indices.size());
    for (std::size_t i = 0; i + 2 < from.indices.size(); i += 3) {
        const std::uint32_t* corners = &from.indices[i];
        // One visible corner is enough to keep a triangle, since its colour fades across it.
        if (from.vertices[corners[0]].colour.a <= 0.0f && from.vertices[corners[1]].colour.a <= 0.0f &&
            from.vertices[corners[2]].colour.a <= 0.0f)
            continue;
        for (int k = 0; k < 3; ++k) {
            std::uint32_t& index = placed[corners[k]];
            if (index == kUnused) {
                index = static_cast<std::uint32_t>(window.vertices.size());
                Vertex2D vertex = from.vertices[corners[k]];
                vertex.position = WindowPoint(vertex.position);
                window.vertices.push_back(vertex);
            }
            window.indices.push_back(index);
        }
    }
    return window;
}

void UIPainter::Add(const OverlayMesh& windowMesh, const Texture* texture, const std::optional<Rect>& clip,
                    const OverlayEffect& effect) {
    if (windowMesh.empty()) return;
    std::optional<ScissorRect> scissor;
    if (clip) {
        // With y flipped, the rectangle's max.y is its top edge in the window.
        const glm::vec2 topLeft = WindowPoint({clip->min.x, clip->max.y});
        const glm::vec2 bottomRight = WindowPoint({clip->max.x, clip->min.y});
        // Rounds outwards so partly covered pixels stay inside: 10.4 to 20.2 becomes x 10, width
        // 11.
        const int x = static_cast<int>(std::floor(topLeft.x));
        const int y = static_cast<int>(std::floor(topLeft.y));
        scissor = ScissorRect{x, y, static_cast<int>(std::ceil(bottomRight.x)) - x,
                              static_cast<int>(std::ceil(bottomRight.y)) - y};
    }
    overlay_.AddMesh(windowMesh, texture, scissor, effect);
}

}  // namespace engine
