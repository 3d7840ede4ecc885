/*
 * Paints a sprite, cut to its fill amount, from a mesh that is kept between calls.
 */
#include "engine/ui/UIImage.h"

#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIPainter.h"

#include <cmath>
#include <glm/common.hpp>

namespace engine {

void UIImage::SetFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.0f, 1.0f); }

void UIImage::Paint(UIPainter& painter, const UINode& node) const {
    // Whatever shapes the mesh must be listed here, or changing it would leave the old mesh in
    // use.
    const Inputs inputs{node.screenRect, std::abs(node.frame.scale.y), shownColor(), sprite,
                        fillMethod,      fillAmount_,                   fillReversed};
    if (!painted_.Holds(inputs, painter)) {
        UIMesh mesh;
        mesh.AddSprite(sprite, inputs.rect, inputs.colour, inputs.pixelsPerUnit);
        if (fillMethod == FillMethod::Horizontal) mesh.ClipHorizontal(inputs.rect, fillAmount_, fillReversed);
        if (fillMethod == FillMethod::Radial) mesh.ClipRadial(inputs.rect, fillAmount_, fillReversed);
        painted_.Fill(inputs, painter, painter.ToWindow(mesh));
    }
    // The clip is passed on each call and is not an input, so changing it alone rebuilds nothing.
    painter.Add(painted_.mesh(), sprite.texture, node.clip);
}

}  // namespace engine
