#include "engine/ui/UIPainter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/Visual.h"

#include <cmath>

namespace engine {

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
    return glm::vec2(screenPoint.x, mapping_.screenSize.y - screenPoint.y) * mapping_.windowPerScreen;
}

std::vector<Vertex2D> UIPainter::ToWindow(const UIMesh& mesh) const {
    const std::vector<Vertex2D>& from = mesh.vertices();
    std::vector<Vertex2D> window;
    window.reserve(from.size());
    for (std::size_t i = 0; i + 2 < from.size(); i += 3) {
        if (from[i].colour.a <= 0.0f && from[i + 1].colour.a <= 0.0f && from[i + 2].colour.a <= 0.0f) continue;
        for (std::size_t k = i; k < i + 3; ++k) {
            Vertex2D vertex = from[k];
            vertex.position = WindowPoint(vertex.position);
            window.push_back(vertex);
        }
    }
    return window;
}

void UIPainter::Add(const std::vector<Vertex2D>& windowVertices, const Texture* texture,
                    const std::optional<Rect>& clip, const OverlayEffect& effect) {
    if (windowVertices.empty()) return;
    std::optional<ScissorRect> scissor;
    if (clip) {
        const glm::vec2 topLeft = WindowPoint({clip->min.x, clip->max.y});
        const glm::vec2 bottomRight = WindowPoint({clip->max.x, clip->min.y});
        const int x = static_cast<int>(std::floor(topLeft.x));
        const int y = static_cast<int>(std::floor(topLeft.y));
        scissor = ScissorRect{x, y, static_cast<int>(std::ceil(bottomRight.x)) - x,
                              static_cast<int>(std::ceil(bottomRight.y)) - y};
    }
    overlay_.AddTriangles(windowVertices.data(), windowVertices.size(), texture, scissor, effect);
}

}  // namespace engine
