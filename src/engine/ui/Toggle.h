#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;

// An on/off switch that flips when clicked or confirmed; its checkmark object is shown
// while it is on.
class Toggle : public Selectable {
public:
    WeakRef<GameObject> checkmark;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // tells the listeners when it changes
    void SetIsOnWithoutNotify(bool on);

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(const PointerEvent& event) override;
    void OnConfirm() override;
    void OnEnable() override;

private:
    void ShowCheckmark();

    bool isOn_ = false;
};

}  // namespace engine
