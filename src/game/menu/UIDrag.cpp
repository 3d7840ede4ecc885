#include "game/menu/UIDrag.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/ControlLayout.h"

namespace game {

bool UIDrag::Receives(engine::PointerEventKind kind) const {
    using Kind = engine::PointerEventKind;
    return kind == Kind::Down || kind == Kind::Up || kind == Kind::BeginDrag || kind == Kind::Drag ||
           kind == Kind::EndDrag;
}

void UIDrag::OnPointerEvent(const engine::PointerEvent& event) {
    using Kind = engine::PointerEventKind;
    switch (event.kind) {
        case Kind::Down:
            if (!isHeld()) heldBy_ = event.pointerId;
            break;
        case Kind::Up:
        case Kind::EndDrag:
            if (heldBy_ == event.pointerId) heldBy_ = -1;
            break;
        case Kind::BeginDrag: BeginDrag(event); break;
        case Kind::Drag: Drag(event); break;
        default: break;
    }
}

// The offset is taken where the finger went down, so the control keeps the spot it was
// grabbed by.
void UIDrag::BeginDrag(const engine::PointerEvent& event) {
    const glm::vec2 control = gameObject().GetComponent<engine::RectTransform>()->screenPosition();
    OffsetX = control.x - event.pressPosition.x;
    OffsetY = control.y - event.pressPosition.y;
}

void UIDrag::Drag(const engine::PointerEvent& event) {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect || event.pointerId != heldBy_) return;
    const glm::vec2 before = rect->anchoredPosition();
    rect->SetScreenPosition(event.position + glm::vec2(OffsetX, OffsetY));
    const glm::vec2 asked = rect->anchoredPosition();
    rect->SetAnchoredPosition(before);
    // Where the screen's edges or another control are in the way, it stops short of them.
    const std::optional<glm::vec2> allowed = layout ? layout->Allowed(type, asked) : std::optional<glm::vec2>(asked);
    if (allowed) rect->SetAnchoredPosition(*allowed);
    StorePosition(type, keys::LayoutSlot::Current, rect->anchoredPosition());
}

}  // namespace game
