#pragma once

#include "engine/input/Key.h"

namespace engine {

// Controls of a game controller in SDL's common layout (A is the bottom face button).
// The stick directions are the left stick pushed past half way, the triggers pulled past
// half way.
enum class GamepadControl {
    DpadLeft, DpadRight, DpadUp, DpadDown,
    StickLeft, StickRight, StickUp, StickDown,
    ButtonA, ButtonB, ButtonX, ButtonY,
    LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    Start,
    Count
};

inline constexpr int kGamepadControlCount = static_cast<int>(GamepadControl::Count);

// While the control is held, so is the key. A control may have several bindings; the
// game gives Input its table (Input::SetGamepadBindings), and may give it another for
// another use of the pads.
struct GamepadBinding {
    GamepadControl control;
    Key key;
};

}  // namespace engine
