#include "engine/ui/RawImage.h"

#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIPainter.h"

namespace engine {

void RawImage::Paint(UIPainter& painter, const UINode& node) const {
    UIMesh mesh;
    mesh.AddQuad(node.screenRect, shownColor(), uvMin, uvMax);
    painter.Add(mesh, texture, node.clip);
}

}  // namespace engine
