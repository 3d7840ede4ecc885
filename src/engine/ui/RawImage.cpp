/*
 * Draws one quad, keeping its mesh until the cache no longer holds for the inputs.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIPainter.h"

namespace engine {

void RawImage::Paint(UIPainter& painter, const UINode& node) const {
    const Inputs inputs{node.screenRect, shownColor(), uvMin, uvMax};
    if (!painted_.Holds(inputs, painter)) {
        UIMesh mesh;
        mesh.AddQuad(inputs.rect, inputs.colour, uvMin, uvMax);
        painted_.Fill(inputs, painter, painter.ToWindow(mesh));
    }
    // The texture is handed over at every paint, so swapping it needs no new mesh.
    painter.Add(painted_.mesh(), texture, node.clip);
}

}  // namespace engine
