/*
 * Keeps an on/off state, mirrors it in the checkmark object and reports changes; clicks take the
 * same path as a confirm.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

// State and checkmark change before the listeners run, so a listener that reads isOn() sees the
// new value.
void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (GameObject* mark = checkmark.get(); mark && mark->activeSelf() != isOn_) mark->SetActive(isOn_);
}

bool Toggle::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::Receives(kind);
}

void Toggle::OnPointerEvent(const PointerEvent& event) {
    if (event.kind == PointerEventKind::Click) OnConfirm();
    else Selectable::OnPointerEvent(event);
}

void Toggle::OnConfirm() {
    if (interactable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

}  // namespace engine
