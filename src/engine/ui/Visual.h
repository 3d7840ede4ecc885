#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

class UIPainter;
struct UINode;

// Anything a canvas draws: images, raw images, texts. A raycast target takes the pointers
// that land on its rectangle, so they do not reach what lies below.
class Visual : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Set by a control to show its state (hovered, pressed, disabled); multiplies `color`.
    glm::vec4 tint{1.0f};

    glm::vec4 shownColor() const { return color * tint; }

    virtual void Paint(UIPainter& painter, const UINode& node) const = 0;
};

}  // namespace engine
