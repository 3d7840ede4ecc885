/*
 * Turns the state of each pointer into events for the objects under it. Process hit-tests the
 * pointer, then runs Hover, Press, Move and Release in that order on the PointerState kept under
 * the pointer's id, so later steps see what earlier ones stored. Press picks the targets of the
 * gesture; Move and Slide may drop or replace them, and Release reads what is left to decide on a
 * click. Selection is separate state, changed by presses here and by callers of SetSelected.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

#include <glm/geometric.hpp>
#include <memory>
#include <set>
#include <vector>

namespace engine {
namespace {
std::vector<PointerReceiver*> ReceiversOn(GameObject& object, PointerEventKind kind) {
    std::vector<PointerReceiver*> found;
    for (const auto& component : object.components())
        if (auto* receiver = dynamic_cast<PointerReceiver*>(component.get()))
            if (component->isActiveAndEnabled() && receiver->Receives(kind)) found.push_back(receiver);
    return found;
}

// The slide group of an object's receivers; empty when none of them slides.
std::string_view SlideGroupOf(GameObject* object) {
    if (!object) return {};
    for (const auto& component : object->components())
        if (auto* receiver = dynamic_cast<PointerReceiver*>(component.get()); receiver && component->isActiveAndEnabled())
            if (const std::string_view group = receiver->SlideGroup(); !group.empty()) return group;
    return {};
}

Selectable* SelectableAbove(GameObject* object) {
    for (const Transform* node = object ? &object->transform() : nullptr; node; node = node->parent())
        if (Selectable* found = node->gameObject().GetComponent<Selectable>(); found && found->isActiveAndEnabled())
            return found;
    return nullptr;
}
}  // namespace

GameObject* EventSystem::FindTarget(GameObject* object, std::initializer_list<PointerEventKind> kinds) {
    // All kinds are tried on a node before its parent, so nearness decides and the order of the
    // kinds does not.
    for (Transform* node = object ? &object->transform() : nullptr; node; node = node->parent())
        for (PointerEventKind kind : kinds)
            if (!ReceiversOn(node->gameObject(), kind).empty()) return &node->gameObject();
    return nullptr;
}

void EventSystem::Send(GameObject* target, PointerEvent event, PointerEventKind kind) {
    if (!target) return;
    event.kind = kind;
    for (PointerReceiver* receiver : ReceiversOn(*target, kind)) receiver->OnPointerEvent(event);
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = selected_.get();
    if (previous == selectable) return;
    // Stored before either control is told, so a callback that reads selected() sees the new one.
    selected_ = selectable;
    if (previous) previous->SetSelectedState(false);
    if (selectable) selectable->SetSelectedState(true);
}

void EventSystem::Process(const Input& input) {
    std::set<int> present;
    std::shared_ptr<const UILayout> layout;
    for (const Pointer& pointer : input.pointers()) {
        if (!layout) layout = UILayout::Current();
        present.insert(pointer.id);
        PointerState& state = pointers_[pointer.id];
        PointerEvent event;
        event.pointerId = pointer.id;
        event.position = Canvas::ScreenFromWindow(pointer.position);
        // Both ends are converted because y flips: on a 1080 pixel screen at one pixel per window
        // unit, moving from y 290 to 300 gives 780 - 790 = -10.
        event.delta = event.position - Canvas::ScreenFromWindow(pointer.position - pointer.delta);
        GameObject* hit = layout->HitTest(event.position);

        // The mouse hovers all the time; a finger only while it touches.
        const bool touching = pointer.isMouse || pointer.held || pointer.pressed;
        Hover(state, touching ? FindTarget(hit, {PointerEventKind::Enter}) : nullptr, event);
        // Press comes before Release, so a tap with both flags set in one frame still gets its
        // down, up and click.
        if (pointer.pressed) Press(state, hit, event);
        if (pointer.held) Move(state, hit, event);
        if (pointer.released) Release(state, hit, event);
        // A lifted finger points at nothing any more, so it leaves its control; a mouse goes on
        // hovering after a release.
        if (pointer.released && !pointer.isMouse) Hover(state, nullptr, event);
        if (pointer.isMouse && input.scrollDelta() != glm::vec2(0.0f)) {
            // The wheel's delta replaces the pointer's movement in a copy. Scroll looks for its
            // own receiver, so a wheel over a button can reach the list around it.
            PointerEvent scroll = event;
            scroll.delta = input.scrollDelta();
            Send(FindTarget(hit, {PointerEventKind::Scroll}), scroll, PointerEventKind::Scroll);
        }
    }
    // A pointer gone without coming up (the mouse left, the device went away).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        // Without this the control would stay held or hovered, as no release will come from this
        // pointer.
        Cancel(it->second, it->first);
        it = pointers_.erase(it);
    }
}

void EventSystem::Hover(PointerState& state, GameObject* target, const PointerEvent& event) {
    if (state.hover.get() == target) return;
    Send(state.hover.get(), event, PointerEventKind::Exit);
    state.hover = target;
    Send(target, event, PointerEventKind::Enter);
}

void EventSystem::Press(PointerState& state, GameObject* hit, PointerEvent event) {
    event.pressPosition = event.position;
    state.pressPosition = event.position;
    // A press moves the focus: into the text field it lands on, or out of whatever had it.
    // Other controls are not kept selected by a press, so they do not stay highlighted.
    auto* field = dynamic_cast<InputField*>(SelectableAbove(hit));
    // The nearest Selectable decides: a press on a button inside a field clears the selection, as
    // does one on a field that is not interactable.
    SetSelected(field && field->interactable() ? field : nullptr);
    // The three targets are looked up separately and can differ: for a button in a draggable list,
    // press and click are the button and drag is the list.
    state.press = FindTarget(hit, {PointerEventKind::Down, PointerEventKind::Up});
    state.click = FindTarget(hit, {PointerEventKind::Click});
    state.drag = FindTarget(hit, {PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag});
    state.dragging = false;
    state.slideGroup = SlideGroupOf(state.press.get());
    Send(state.press.get(), event, PointerEventKind::Down);
}

void EventSystem::Move(PointerState& state, GameObject* hit, PointerEvent event) {
    event.pressPosition = state.pressPosition;
    if (!state.slideGroup.empty()) Slide(state, hit, event);
    GameObject* drag = state.drag.get();
    if (!drag) return;
    if (!state.dragging) {
        bool atOnce = false;
        for (const auto& component : drag->components())
            if (auto* receiver = dynamic_cast<PointerReceiver*>(component.get()); receiver && receiver->DragsAtOnce())
                atOnce = true;
        // Distance is measured from the press, not per frame: at 4 pixels a frame in one
        // direction, the third frame reaches 12 and starts the drag.
        if (!atOnce && glm::distance(event.position, state.pressPosition) < kDragThreshold) return;
        state.dragging = true;
        Send(drag, event, PointerEventKind::BeginDrag);
        // A drag taken by something else (a list around a button) is not a press any more.
        if (state.press.get() != drag) {
            // With press cleared, Release sends it no second Up, and with click cleared no Click.
            // If press and drag are one object both stay, and a release over it can still click.
            Send(state.press.get(), event, PointerEventKind::Up);
            state.press = nullptr;
            state.click = nullptr;
        }
    }
    if (event.delta != glm::vec2(0.0f)) Send(drag, event, PointerEventKind::Drag);
}

// The held pointer belongs to whichever control of its slide group is under it, or to none.
// A slide is not a tap: nothing clicks when the pointer comes up.
void EventSystem::Slide(PointerState& state, GameObject* hit, const PointerEvent& event) {
    GameObject* under = FindTarget(hit, {PointerEventKind::Down, PointerEventKind::Up});
    // Off the group, press becomes null while slideGroup stays, so the pointer can slide back on
    // and press again.
    if (SlideGroupOf(under) != state.slideGroup) under = nullptr;
    if (under == state.press.get()) return;
    Send(state.press.get(), event, PointerEventKind::Up);
    state.press = under;
    state.click = nullptr;
    Send(under, event, PointerEventKind::Down);
}

void EventSystem::Release(PointerState& state, GameObject* hit, PointerEvent event) {
    event.pressPosition = state.pressPosition;
    Send(state.press.get(), event, PointerEventKind::Up);
    // Compares the nearest Click receivers, not the raw hits, so going down on a button's label
    // and up on its edge still clicks.
    if (GameObject* click = state.click.get(); click && FindTarget(hit, {PointerEventKind::Click}) == click)
        Send(click, event, PointerEventKind::Click);
    if (state.dragging) Send(state.drag.get(), event, PointerEventKind::EndDrag);
    state.press = nullptr;
    state.click = nullptr;
    state.drag = nullptr;
    state.dragging = false;
    state.slideGroup.clear();
}

// Ends the gesture with Up, EndDrag and Exit but no Click, since there is no hit to compare with
// the click target.
void EventSystem::Cancel(PointerState& state, int pointerId) {
    PointerEvent event;
    event.pointerId = pointerId;
    event.pressPosition = state.pressPosition;
    Send(state.press.get(), event, PointerEventKind::Up);
    if (state.dragging) Send(state.drag.get(), event, PointerEventKind::EndDrag);
    Send(state.hover.get(), event, PointerEventKind::Exit);
}

}  // namespace engine
