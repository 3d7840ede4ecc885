/*
 * Stacks the content's entries downwards and scrolls by shifting the content as a whole. Arrange
 * measures the stack, then applies the offset again, so that a list that has become shorter is
 * pulled back into range. Pointer events change only the offset, bounded by the height the last
 * Arrange measured.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

float ScrollList::maxScrollOffset() const {
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    const float visible = viewport ? viewport->size().y : 0.0f;
    // Content shorter than the viewport does not scroll: in a viewport of 400, a height of 300
    // gives 0 and 500 gives 100.
    return std::max(0.0f, contentHeight_ - visible);
}

void ScrollList::SetScrollOffset(float offset) {
    scrollOffset_ = glm::clamp(offset, 0.0f, maxScrollOffset());
    if (RectTransform* list = content.get()) list->SetAnchoredPosition({0.0f, scrollOffset_});
}

void ScrollList::Arrange() {
    RectTransform* list = content.get();
    if (!list) return;
    float y = padding;
    bool first = true;
    const Transform& node = list->transform();
    for (int i = 0; i < node.childCount(); ++i) {
        GameObject& entry = node.GetChild(i)->gameObject();
        RectTransform* rect = entry.GetComponent<RectTransform>();
        if (!entry.activeSelf() || !rect) continue;
        // Inactive entries take no spacing either. With padding 10, spacing 5 and two entries of
        // 40, y goes 10, 50, 55, 95, and the content is 105 high.
        if (!first) y += spacing;
        first = false;
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, -y});
        rect->SetSizeDelta({-2.0f * padding, rect->sizeDelta().y});
        y += rect->sizeDelta().y;
    }
    contentHeight_ = y + padding;
    list->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    list->SetPivot({0.5f, 1.0f});
    list->SetSizeDelta({0.0f, contentHeight_});
    SetScrollOffset(scrollOffset_);
}

bool ScrollList::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::Scroll;
}

void ScrollList::OnPointerEvent(const PointerEvent& event) {
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    if (!viewport) return;
    if (event.kind == PointerEventKind::Drag) {
        // Dragging up pulls the content up, showing what lies further down.
        const float pixelsPerUnit = viewport->frame().scale.y;
        if (pixelsPerUnit != 0.0f) SetScrollOffset(scrollOffset_ + event.delta.y / pixelsPerUnit);
    }
    // A wheel step away from the user is positive and scrolls back towards the top, hence the
    // minus.
    if (event.kind == PointerEventKind::Scroll) SetScrollOffset(scrollOffset_ - event.delta.y * wheelStep);
}

}  // namespace engine
