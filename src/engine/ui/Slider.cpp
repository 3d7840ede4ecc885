/*
 * Pointer positions and direction keys are turned into a value and end in SetValue. It clamps,
 * places the fill and the handle, and only then tells the listeners, who therefore find the slider
 * up to date.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/common.hpp>

namespace engine {

float Slider::Clamped(float value) const {
    // The bounds may be given in reverse, such as 10 and 0; clamping needs them sorted.
    const float low = glm::min(minValue, maxValue);
    const float high = glm::max(minValue, maxValue);
    value = glm::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compares what was stored, not what was asked for: with whole numbers at 3, setting 3.2
    // rounds back to 3 and stays silent.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    PlaceFillAndHandle();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    return glm::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || Selectable::Receives(kind);
}

void Slider::OnPointerEvent(const PointerEvent& event) {
    Selectable::OnPointerEvent(event);
    const bool moves = event.kind == PointerEventKind::Down || event.kind == PointerEventKind::BeginDrag ||
                       event.kind == PointerEventKind::Drag;
    // The base has counted the pointer even when the control is not interactable; only the value
    // is held back.
    if (moves && interactable()) SetFromPointer(event.position);
}

void Slider::SetFromPointer(glm::vec2 position) {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect screen = rect->screenRect();
    const float width = screen.size().x;
    if (width <= 0.0f) return;
    // Example: on a slider from pixel 100 to 300, a press at 150 gives 0.25, which is 5 for bounds
    // 0 and 20.
    const float fraction = glm::clamp((position.x - screen.min.x) / width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * fraction);
}

bool Slider::OnMoveKey(glm::ivec2 direction) {
    if (direction.x == 0) return false;
    if (interactable()) {
        const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
        SetValue(value_ + step * static_cast<float>(direction.x));
    }
    // Used even when the value could not move, so left and right do not carry the selection away.
    return true;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The bounds are plain fields, and writing them moves nothing by itself; enabling places the
    // parts again.
    PlaceFillAndHandle();
}

void Slider::PlaceFillAndHandle() {
    const float fraction = normalizedValue();
    if (RectTransform* fill = fillRect.get())
        fill->SetAnchors({0.0f, fill->anchorMin().y}, {fraction, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.get())
        handle->SetAnchors({fraction, handle->anchorMin().y}, {fraction, handle->anchorMax().y});
}

}  // namespace engine
