#pragma once

#include "engine/input/Key.h"

#include <span>

namespace engine {

// Controls of a game controller in SDL's common layout (A is the bottom face button).
// The stick directions are the left stick pushed past half way.
enum class GamepadControl {
    DpadLeft, DpadRight, DpadUp, DpadDown,
    StickLeft, StickRight, StickUp, StickDown,
    ButtonA, ButtonB, ButtonX, ButtonY,
    LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    Start,
    Count
};

inline constexpr int kGamepadControlCount = static_cast<int>(GamepadControl::Count);

// What a pad's controls are for: a fight is played with the fight keys; menus and the panels
// over a fight (pause, result) are worked with the menu keys.
enum class GamepadRole { Menus, Fight };

// A held control holds its fight key in a fight and its menu key elsewhere; either may be None.
struct GamepadBinding {
    GamepadControl control;
    Key fightKey;
    Key menuKey;
};

// The one table from gamepad controls to keys; docs/controls.md shows it.
std::span<const GamepadBinding> GamepadBindings();

}  // namespace engine
