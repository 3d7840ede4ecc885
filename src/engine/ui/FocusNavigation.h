#pragma once

#include <glm/vec2.hpp>

namespace engine {

class EventSystem;
class Input;
class Selectable;
class UILayout;

// Menus worked with keys and pads: the arrow keys (and the pad's directions, which press
// them) move the selection to the nearest reachable control that way, Enter confirms the
// selected control, Escape clicks the topmost reachable back button. While an input field
// is being edited the keys are its own. A control is reachable when it is interactable
// and a pointer at its centre would land on it, so controls under a popup are skipped.
class FocusNavigation {
public:
    void Process(const Input& input, EventSystem& events);

    // The reachable control nearest to `from` in `direction` (screen axes, y up), or, with
    // no `from`, the top-left one.
    static Selectable* FindNext(const UILayout& layout, const Selectable* from, glm::vec2 direction);
    static bool IsReachable(const UILayout& layout, const Selectable& control);

private:
    static void PressBack(const UILayout& layout);
};

}  // namespace engine
