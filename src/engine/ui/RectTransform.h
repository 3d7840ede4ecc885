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
    float canvasScale = 1.0f;  // the canvas's own screen pixels per unit, without the nodes' scales

    glm::vec2 ToScreen(glm::vec2 point) const { return offset + scale * point; }
    glm::vec2 FromScreen(glm::vec2 point) const { return (point - offset) / scale; }
    Rect screenRect() const;
};

// The layout of a UI node inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle (0,0 bottom-left, 1,1 top-right); the anchored position is the
// pivot's offset from the anchor point; the size delta is added to the anchors' span.
// The transform's local scale (x, y) scales the node and its children about the pivot.
// Every setter that changes a value tells the layout (Transform::MarkSubtreeChanged), so
// the cached layout of its canvas is made again.
class RectTransform : public Component {
public:
    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor) { Change(anchorMin_, anchor); }
    void SetAnchorMax(glm::vec2 anchor) { Change(anchorMax_, anchor); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Change(anchorMin_, min);
        Change(anchorMax_, max);
    }
    void SetPivot(glm::vec2 pivot) { Change(pivot_, pivot); }
    void SetAnchoredPosition(glm::vec2 position) { Change(anchoredPosition_, position); }
    void SetSizeDelta(glm::vec2 size) { Change(sizeDelta_, size); }

    // Fills the parent: anchors at its corners, no size delta, no offset.
    void Stretch();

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

private:
    void Change(glm::vec2& field, glm::vec2 value);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

// The frame a child of `object` is laid out in: the canvas for a canvas object, the
// node's own frame for a rect transform, the reference canvas for anything else.
UIFrame FrameForChildrenOf(const GameObject& object);

}  // namespace engine
