#include "engine/ui/UIImage.h"

#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIPainter.h"

#include <cmath>
#include <glm/common.hpp>

namespace engine {

void UIImage::SetFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.0f, 1.0f); }

void UIImage::Paint(UIPainter& painter, const UINode& node) const {
    UIMesh mesh;
    mesh.AddSprite(sprite, node.screenRect, shownColor(), std::abs(node.frame.scale.y));
    if (fillMethod == FillMethod::Horizontal) mesh.ClipHorizontal(node.screenRect, fillAmount_, fillReversed);
    if (fillMethod == FillMethod::Radial) mesh.ClipRadial(node.screenRect, fillAmount_, fillReversed);
    painter.Add(mesh, sprite.texture, node.clip);
}

}  // namespace engine
