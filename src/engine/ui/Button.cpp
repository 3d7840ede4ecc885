/*
 * Turns a pointer click or a confirm into onClick, provided the button is interactable and
 * enabled, and leaves other events to Selectable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::Receives(kind);
}

void Button::OnPointerEvent(const PointerEvent& event) {
    if (event.kind == PointerEventKind::Click) OnConfirm();
    else Selectable::OnPointerEvent(event);
}

void Button::OnConfirm() {
    if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
