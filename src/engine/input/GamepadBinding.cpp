#include "engine/input/GamepadBinding.h"

#include <array>

namespace engine {

namespace {

// Fight keys follow the keyboard table of the fights (docs/controls.md); menu keys are the
// ones the menus' focus navigation reads. Start is Escape in both: it pauses a fight and
// resumes it from the pause panel. Up is not a jump so that a stick pushed a little
// high while walking does not leave the ground.
constexpr std::array kBindings = {
    GamepadBinding{GamepadControl::DpadLeft, Key::A, Key::LeftArrow},
    GamepadBinding{GamepadControl::DpadRight, Key::D, Key::RightArrow},
    GamepadBinding{GamepadControl::DpadUp, Key::None, Key::UpArrow},
    GamepadBinding{GamepadControl::DpadDown, Key::None, Key::DownArrow},
    GamepadBinding{GamepadControl::StickLeft, Key::A, Key::LeftArrow},
    GamepadBinding{GamepadControl::StickRight, Key::D, Key::RightArrow},
    GamepadBinding{GamepadControl::StickUp, Key::None, Key::UpArrow},
    GamepadBinding{GamepadControl::StickDown, Key::None, Key::DownArrow},
    GamepadBinding{GamepadControl::ButtonA, Key::Space, Key::Enter},
    GamepadBinding{GamepadControl::ButtonB, Key::N, Key::Escape},
    GamepadBinding{GamepadControl::ButtonX, Key::H, Key::None},
    GamepadBinding{GamepadControl::ButtonY, Key::J, Key::None},
    GamepadBinding{GamepadControl::LeftShoulder, Key::F, Key::None},
    GamepadBinding{GamepadControl::RightShoulder, Key::Y, Key::None},
    GamepadBinding{GamepadControl::LeftTrigger, Key::E, Key::None},
    GamepadBinding{GamepadControl::RightTrigger, Key::M, Key::None},
    GamepadBinding{GamepadControl::Start, Key::Escape, Key::Escape},
};

}  // namespace

std::span<const GamepadBinding> GamepadBindings() { return kBindings; }

}  // namespace engine
