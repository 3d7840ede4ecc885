/*
 * Maps the press and drag kinds to listener lists; a kind outside the mapping, such as Click or
 * Scroll, is not received.
 */
#include "engine/ui/PointerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

const UIEvent<const PointerEvent&>* PointerTrigger::EventFor(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::Down: return &onPointerDown;
    case PointerEventKind::Up: return &onPointerUp;
    case PointerEventKind::BeginDrag: return &onBeginDrag;
    case PointerEventKind::Drag: return &onDrag;
    case PointerEventKind::EndDrag: return &onEndDrag;
    default: return nullptr;
    }
}

bool PointerTrigger::Receives(PointerEventKind kind) const {
    const auto* event = EventFor(kind);
    return event && event->listenerCount() > 0;
}

void PointerTrigger::OnPointerEvent(const PointerEvent& event) {
    // Receives does not look at the control's state, so the event ends here instead of going on to
    // a parent.
    if (const Selectable* control = gameObject().GetComponent<Selectable>(); control && !control->interactable()) return;
    if (const auto* listeners = EventFor(event.kind)) listeners->Invoke(event);
}

}  // namespace engine
