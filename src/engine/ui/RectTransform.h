#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;

// Where a UI node lies on screen: screen point = offset + scale * point in the node's own
// units. A node's own units are its canvas's units, scaled by the local scales of its
// transform and of its ancestors about their pivots.
struct UIFrame {
    Rect rect;  // the node's rectangle in its own units
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 ToScreen(glm::vec2 point) const { return offset + scale * point; }
    glm::vec2 FromScreen(glm::vec2 point) const { return (point - offset) / scale; }
    Rect screenRect() const;
};

// The layout of a UI node inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle (0,0 bottom-left, 1,1 top-right); the anchored position is the
// pivot's offset from the anchor point; the size delta is added to the anchors' span.
// The transform's local scale (x, y) scales the node and its children about the pivot.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Fills the parent: anchors at its corners, no size delta, no offset.
    void Stretch();
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min, anchorMax = max; }

    // This node's rectangle inside a parent rectangle, in the parent's units.
    Rect RectIn(const Rect& parentRect) const;
    // Frame of this node inside the parent's frame.
    UIFrame FrameIn(const UIFrame& parentFrame) const;

    UIFrame frame() const;         // walks the parents up to the canvas
    glm::vec2 size() const;        // in the node's own units
    Rect screenRect() const;       // screen pixels, y up
    glm::vec2 screenPosition() const;  // the pivot on screen
    // Moves the node so that its pivot lands on `point` (screen pixels), through the
    // anchored position.
    void SetScreenPosition(glm::vec2 point);

    Canvas* canvas() const;  // the canvas above, or null
};

// The frame a child of `object` is laid out in: the canvas for a canvas object, the
// node's own frame for a rect transform, the reference canvas for anything else.
UIFrame FrameForChildrenOf(const GameObject& object);

}  // namespace engine
