#include "engine/ui/UIPainter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/Visual.h"

#include <cmath>

namespace engine {

UIPainter::UIPainter(Overlay2D& overlay)
    : overlay_(overlay), screenSize_(Canvas::ScreenSize()),
      windowPerScreen_(glm::vec2(overlay.size()) / glm::max(screenSize_, glm::vec2(1.0f))) {}

void UIPainter::PaintLayout(const UILayout& layout) {
    Font::StartFrame();
    for (const UINode& node : layout.nodes())
        for (const Visual* visual : node.object->GetComponents<Visual>())
            if (visual->isActiveAndEnabled()) visual->Paint(*this, node);
}

glm::vec2 UIPainter::ToWindow(glm::vec2 point) const {
    return glm::vec2(point.x, screenSize_.y - point.y) * windowPerScreen_;
}

void UIPainter::Add(const UIMesh& mesh, const Texture* texture, const std::optional<Rect>& clip) {
    if (mesh.empty()) return;
    std::optional<ScissorRect> scissor;
    if (clip) {
        const glm::vec2 topLeft = ToWindow({clip->min.x, clip->max.y});
        const glm::vec2 bottomRight = ToWindow({clip->max.x, clip->min.y});
        const int x = static_cast<int>(std::floor(topLeft.x));
        const int y = static_cast<int>(std::floor(topLeft.y));
        scissor = ScissorRect{x, y, static_cast<int>(std::ceil(bottomRight.x)) - x,
                              static_cast<int>(std::ceil(bottomRight.y)) - y};
    }
    std::vector<Vertex2D> vertices = mesh.vertices();
    for (Vertex2D& vertex : vertices) vertex.position = ToWindow(vertex.position);
    overlay_.AddTriangles(vertices.data(), vertices.size(), texture, scissor);
}

}  // namespace engine
