/*
 * Turns anchors, pivot and size delta into rectangles and screen positions. frame() asks
 * FrameForChildrenOf for the parent's frame, which calls frame() again on a parent's rect
 * transform, until a root canvas or an object without a rect transform ends the walk. No frame is
 * stored here, so each query walks up again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// A negative scale swaps the corners, so they are sorted again.
Rect UIFrame::screenRect() const {
    const glm::vec2 a = ToScreen(rect.min);
    const glm::vec2 b = ToScreen(rect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

void RectTransform::Change(glm::vec2& field, glm::vec2 value) {
    // ScrollList::Arrange sets the same values every frame; returning here keeps them from marking
    // the subtree as changed.
    if (field == value) return;
    field = value;
    transform().MarkSubtreeChanged();
}

void RectTransform::Stretch() {
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    SetAnchoredPosition(glm::vec2(0.0f));
    SetSizeDelta(glm::vec2(0.0f));
}

// Example in x: a parent from 0 to 200, anchors 0 and 1, size delta -20, pivot 0.5 and position 0
// give size 180, pivot point 100 and a span from 10 to 190.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    const glm::vec2 parentSize = parentRect.size();
    const glm::vec2 cornerMin = parentRect.min + parentSize * anchorMin_;
    const glm::vec2 cornerMax = parentRect.min + parentSize * anchorMax_;
    const glm::vec2 size = cornerMax - cornerMin + sizeDelta_;
    const glm::vec2 pivotPoint = cornerMin + (cornerMax - cornerMin) * pivot_ + anchoredPosition_;
    const glm::vec2 min = pivotPoint - size * pivot_;
    return {min, min + size};
}

UIFrame RectTransform::FrameIn(const UIFrame& parentFrame) const {
    UIFrame frame;
    frame.rect = RectIn(parentFrame.rect);
    const glm::vec2 localScale(transform().localScale());
    // The pivot must stay in place: with parent offset 0 and scale 1, pivot 100 and local scale 2,
    // the offset is -100, and -100 + 2 * 100 is 100 again.
    const glm::vec2 pivotPoint = frame.rect.min + frame.rect.size() * pivot_;
    // Scaling about the pivot, then the parent's mapping to the screen.
    frame.offset = parentFrame.offset + parentFrame.scale * pivotPoint * (glm::vec2(1.0f) - localScale);
    frame.scale = parentFrame.scale * localScale;
    frame.canvasScale = parentFrame.canvasScale;
    return frame;
}

UIFrame RectTransform::frame() const {
    const Transform* parent = transform().parent();
    const UIFrame parentFrame = parent ? FrameForChildrenOf(parent->gameObject()) : Canvas::ReferenceFrame();
    return FrameIn(parentFrame);
}

UIFrame FrameForChildrenOf(const GameObject& object) {
    // A canvas that is not a root falls through to its rect transform.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRoot()) return canvas->frame();
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->frame();
    return Canvas::ReferenceFrame();
}

glm::vec2 RectTransform::size() const { return frame().rect.size(); }

Rect RectTransform::screenRect() const { return frame().screenRect(); }

glm::vec2 RectTransform::screenPosition() const {
    const UIFrame own = frame();
    return own.ToScreen(own.rect.min + own.rect.size() * pivot_);
}

void RectTransform::SetScreenPosition(glm::vec2 point) {
    const Transform* parent = transform().parent();
    const UIFrame parentFrame = parent ? FrameForChildrenOf(parent->gameObject()) : Canvas::ReferenceFrame();
    if (parentFrame.scale.x == 0.0f || parentFrame.scale.y == 0.0f) return;  // a collapsed parent has no position
    // The anchored position is in the parent's units: 30 pixels at parent scale 2 move it by 15.
    SetAnchoredPosition(anchoredPosition_ + (point - screenPosition()) / parentFrame.scale);
}

Canvas* RectTransform::canvas() const {
    for (const Transform* node = transform().parent(); node; node = node->parent())
        if (Canvas* found = node->gameObject().GetComponent<Canvas>(); found && found->isRoot()) return found;
    return nullptr;
}

}  // namespace engine
