#pragma once

#include "engine/ui/Visual.h"

#include <glm/vec2.hpp>

namespace engine {

class Texture;

// A texture shown as it is over the node's rectangle (a render texture, a picture).
class RawImage : public Visual {
public:
    const Texture* texture = nullptr;  // not owned; plain colour when null
    glm::vec2 uvMin{0.0f};  // texture coordinates of the top-left and bottom-right corners
    glm::vec2 uvMax{1.0f};

    void Paint(UIPainter& painter, const UINode& node) const override;
};

}  // namespace engine
