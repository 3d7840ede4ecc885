#pragma once

#include "engine/core/Object.h"
#include "engine/ui/PointerReceiver.h"

#include <glm/vec2.hpp>
#include <initializer_list>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Input;
class Selectable;

// Routes every pointer on its own (the mouse, and each finger) to the controls under it:
// enter and exit, down and up, a click on release over the object it went down on,
// drags once it has moved far enough; a held pointer slides between controls of one slide
// group (up from the one it leaves, down on the one it reaches). It also holds the selected control, which keys
// and pads work on; a press selects the text field under it, or nothing.
class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;  // screen pixels

    // Pointers of this frame against the layout as it stands. The layout is made only when
    // there is a pointer to place in it: frames without one (a headless match) need none.
    void Process(const Input& input);

    Selectable* selected() const { return selected_.get(); }
    void SetSelected(Selectable* selectable);

    // The nearest object, from `object` up through its parents, with an enabled receiver
    // of one of the kinds; null when there is none.
    static GameObject* FindTarget(GameObject* object, std::initializer_list<PointerEventKind> kinds);

private:
    struct PointerState {
        WeakRef<GameObject> hover;
        WeakRef<GameObject> press;  // takes down and up
        WeakRef<GameObject> click;  // clicks if the pointer comes up over it
        WeakRef<GameObject> drag;
        bool dragging = false;
        glm::vec2 pressPosition{0.0f};
        std::string slideGroup;  // of the control it went down on; empty: no sliding
    };

    void Hover(PointerState& state, GameObject* target, const PointerEvent& event);
    void Press(PointerState& state, GameObject* hit, PointerEvent event);
    void Move(PointerState& state, GameObject* hit, PointerEvent event);
    void Slide(PointerState& state, GameObject* hit, const PointerEvent& event);
    void Release(PointerState& state, GameObject* hit, PointerEvent event);
    void Cancel(PointerState& state, int pointerId);
    static void Send(GameObject* target, PointerEvent event, PointerEventKind kind);

    std::map<int, PointerState> pointers_;
    WeakRef<Selectable> selected_;
};

}  // namespace engine
