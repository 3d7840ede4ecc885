#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

class RectTransform;

// A vertical list inside this object's rectangle, which clips it. The content's active
// children are stacked from the top, each as tall as its size delta's y and as wide as
// the list; dragging or the mouse wheel scrolls the content within its height. Give the
// list an image (it may be transparent) so that drags between the entries reach it.
class ScrollList : public Component, public PointerReceiver {
public:
    WeakRef<RectTransform> content;
    float spacing = 0.0f;   // canvas units between entries
    float padding = 0.0f;   // canvas units around the entries
    float wheelStep = 60.0f;  // canvas units a wheel step scrolls

    float scrollOffset() const { return scrollOffset_; }  // canvas units from the top
    void SetScrollOffset(float offset);                    // kept within the content
    float maxScrollOffset() const;

    // Stacks the entries and places the content; runs after each frame's work, and at
    // once when called.
    void Arrange();

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(const PointerEvent& event) override;
    void OnLateFrame() override { Arrange(); }

private:
    float contentHeight_ = 0.0f;
    float scrollOffset_ = 0.0f;
};

}  // namespace engine
