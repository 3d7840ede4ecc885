#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerReceiver.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Visual;

// Colours that multiply a control's visual in each state.
struct ControlTints {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};  // hovered by the mouse, or selected
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// The base of controls that can be pressed and selected: buttons, toggles, sliders,
// input fields. It tracks the pointers over and on it (any number, one per finger) and
// tints its visual. A control that is not interactable takes no pointer, key or pad input,
// but still covers what lies below it.
class Selectable : public Component, public PointerReceiver {
public:
    ControlTints tints;
    WeakRef<Visual> targetVisual;  // empty: the first visual on this object

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool isPressed() const { return pressCount_ > 0; }
    bool isHovered() const { return hoverCount_ > 0; }
    bool isSelected() const { return selected_; }

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(const PointerEvent& event) override;

    // Keyboard and gamepad, while this control is selected.
    virtual void OnConfirm() {}
    // A direction key; true when the control used it (a slider's value), false to move
    // the selection on.
    virtual bool OnMoveKey(glm::ivec2 /*direction*/) { return false; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnEnable() override { RefreshTint(); }
    void OnFirstFrame() override { RefreshTint(); }
    void OnDisable() override;

protected:
    void RefreshTint();

private:
    friend class EventSystem;
    void SetSelectedState(bool selected);

    int pressCount_ = 0;
    int hoverCount_ = 0;
    bool selected_ = false;
    bool interactable_ = true;
};

}  // namespace engine
