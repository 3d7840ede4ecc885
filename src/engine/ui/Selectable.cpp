/*
 * Counts the pointers over and on the control and derives one tint from the counts, the selection
 * and the interactable flag. RefreshTint picks the tint afresh after a change; OnDisable leaves
 * that to the next OnEnable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Visual.h"

#include <algorithm>

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    RefreshTint();
}

bool Selectable::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Enter || kind == PointerEventKind::Exit || kind == PointerEventKind::Down ||
           kind == PointerEventKind::Up;
}

void Selectable::OnPointerEvent(const PointerEvent& event) {
    switch (event.kind) {
    case PointerEventKind::Enter: ++hoverCount_; break;
    // If an Exit follows a reset by OnDisable, the floor keeps the count at 0, so the next Enter
    // still shows as a hover.
    case PointerEventKind::Exit: hoverCount_ = std::max(0, hoverCount_ - 1); break;
    case PointerEventKind::Down: ++pressCount_; break;
    case PointerEventKind::Up: pressCount_ = std::max(0, pressCount_ - 1); break;
    default: return;
    }
    RefreshTint();
}

void Selectable::OnDisable() {
    // Pointers that were on it are forgotten; they must come back to count again.
    pressCount_ = 0;
    hoverCount_ = 0;
}

void Selectable::SetSelectedState(bool selected) {
    if (selected_ == selected) return;
    // Set before the hooks run, so isSelected() already gives the new state inside them.
    selected_ = selected;
    if (selected) OnSelect();
    else OnDeselect();
    RefreshTint();
}

void Selectable::RefreshTint() {
    Visual* visual = targetVisual ? targetVisual.get() : gameObject().GetComponent<Visual>();
    if (!visual) return;
    // The order is the priority: a disabled control shows as disabled even while pressed.
    if (!interactable_) visual->tint = tints.disabled;
    else if (pressCount_ > 0) visual->tint = tints.pressed;
    else if (hoverCount_ > 0 || selected_) visual->tint = tints.highlighted;
    else visual->tint = tints.normal;
}

}  // namespace engine
