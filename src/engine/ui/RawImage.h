#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/UIPainter.h"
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

private:
    struct Inputs {
        Rect rect;
        glm::vec4 colour{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        bool operator==(const Inputs&) const = default;
    };
    mutable PaintCache<Inputs> painted_;
};

}  // namespace engine
