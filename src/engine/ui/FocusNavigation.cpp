/*
 * Moves the selection and clicks controls from key presses, one pass per call of Process. A field
 * being edited takes the keys first and ends the pass. Otherwise an arrow goes to the selected
 * control's OnMoveKey, then to FindNext if that declined it, and after that Enter and Escape are
 * handled. FindNext and PressBack both filter by IsReachable. The selection itself lives in
 * EventSystem.
 */
#include "engine/ui/FocusNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UILayout.h"

#include <glm/geometric.hpp>
#include <limits>

namespace engine {
namespace {
glm::ivec2 DirectionPressed(const Input& input) {
    if (input.KeyPressed(Key::UpArrow)) return {0, 1};
    if (input.KeyPressed(Key::DownArrow)) return {0, -1};
    if (input.KeyPressed(Key::LeftArrow)) return {-1, 0};
    if (input.KeyPressed(Key::RightArrow)) return {1, 0};
    return {0, 0};
}
}  // namespace

bool FocusNavigation::IsReachable(const UILayout& layout, const Selectable& control) {
    if (!control.interactable() || !control.isActiveAndEnabled()) return false;
    const UINode* node = layout.Find(control.gameObject());
    if (!node) return false;
    const GameObject* hit = layout.HitTest(node->screenRect.center());
    // The hit can be a child such as a button's label, so an object below the control counts as
    // the control.
    return hit && hit->transform().IsChildOf(control.transform());
}

Selectable* FocusNavigation::FindNext(const UILayout& layout, const Selectable* from, glm::vec2 direction) {
    const UINode* origin = from ? layout.Find(from->gameObject()) : nullptr;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const UINode& node : layout.nodes()) {
        Selectable* candidate = node.object->GetComponent<Selectable>();
        if (!candidate || candidate == from || !IsReachable(layout, *candidate)) continue;
        const glm::vec2 centre = node.screenRect.center();
        float score = 0.0f;
        if (origin) {
            const glm::vec2 offset = centre - origin->screenRect.center();
            // Moving right, an offset of (100, 0) scores 100, while (60, 40) scores 60 + 2 * 40 =
            // 140 and loses although it is nearer.
            const float along = glm::dot(offset, direction);
            if (along <= 0.5f) continue;
            // Straight ahead beats off to the side.
            score = along + 2.0f * glm::length(offset - along * direction);
        } else {
            // A centre at (500, 900) scores -3100 and beats one at (100, 700) with -2700.
            score = centre.x - 4.0f * centre.y;  // top rows first, then from the left
        }
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void FocusNavigation::PressBack(const UILayout& layout) {
    Button* topmost = nullptr;
    // Later nodes overwrite earlier ones, so the result is the topmost only if the layout lists
    // its nodes from back to front.
    for (const UINode& node : layout.nodes())
        if (Button* button = node.object->GetComponent<Button>(); button && button->answersBack && IsReachable(layout, *button))
            topmost = button;
    if (topmost) topmost->OnConfirm();
}

void FocusNavigation::Process(const Input& input, EventSystem& events) {
    Selectable* selected = events.selected();
    if (auto* field = dynamic_cast<InputField*>(selected); field && field->isEditing()) {
        if (!field->HandleKeys(input)) events.SetSelected(nullptr);
        // Returning even when the edit has just ended keeps the Enter or Escape that ended it from
        // also confirming or going back.
        return;
    }
    const glm::ivec2 direction = DirectionPressed(input);
    const bool confirm = input.KeyPressed(Key::Enter);
    const bool back = input.KeyPressed(Key::Escape);
    if (direction == glm::ivec2(0) && !confirm && !back) return;
    if (selected && !selected->isActiveAndEnabled()) selected = nullptr;
    if (direction != glm::ivec2(0) && !(selected && selected->OnMoveKey(direction))) {
        const std::shared_ptr<const UILayout> layout = UILayout::Current();
        const bool fromSelected = selected && IsReachable(*layout, *selected);
        if (Selectable* next = FindNext(*layout, fromSelected ? selected : nullptr, glm::vec2(direction)))
            events.SetSelected(next);
    }
    // This is still the control that was selected before an arrow moved the selection in this
    // call.
    if (confirm && selected && selected->interactable()) selected->OnConfirm();
    if (back) PressBack(*UILayout::Current());
}

}  // namespace engine
