#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A value between two bounds, set by pressing or dragging along the slider from left
// (minimum) to right (maximum), or by the left and right keys while it is selected. The
// fill rectangle stretches from the left to the value and the handle sits on it.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    WeakRef<RectTransform> fillRect;
    WeakRef<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);  // tells the listeners when it changes
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    bool OnMoveKey(glm::ivec2 direction) override;
    void OnEnable() override;

private:
    float Clamped(float value) const;
    void SetFromPointer(glm::vec2 position);
    void PlaceFillAndHandle();

    float value_ = 0.0f;
};

}  // namespace engine
