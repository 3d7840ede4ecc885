#include "game/fighter/GamepadLayout.h"

#include <array>

namespace game {
namespace {

using engine::GamepadControl;
using engine::Key;

struct ControlKeys {
    GamepadControl control;
    Key fightKey;
    Key menuKey;
};

// Fight keys follow the keyboard table of the fights (PlayerKeyboard.cpp). Up is not a jump
// so that a stick pushed a little high while walking does not leave the ground. A fight reads
// no Escape, so B is both the sub skill and the menus' back.
constexpr std::array kLayout = {
    ControlKeys{GamepadControl::DpadLeft, Key::A, Key::LeftArrow},
    ControlKeys{GamepadControl::DpadRight, Key::D, Key::RightArrow},
    ControlKeys{GamepadControl::DpadUp, Key::None, Key::UpArrow},
    ControlKeys{GamepadControl::DpadDown, Key::None, Key::DownArrow},
    ControlKeys{GamepadControl::StickLeft, Key::A, Key::LeftArrow},
    ControlKeys{GamepadControl::StickRight, Key::D, Key::RightArrow},
    ControlKeys{GamepadControl::StickUp, Key::None, Key::UpArrow},
    ControlKeys{GamepadControl::StickDown, Key::None, Key::DownArrow},
    ControlKeys{GamepadControl::ButtonA, Key::Space, Key::Enter},
    ControlKeys{GamepadControl::ButtonB, Key::N, Key::Escape},
    ControlKeys{GamepadControl::ButtonX, Key::H, Key::None},
    ControlKeys{GamepadControl::ButtonY, Key::J, Key::None},
    ControlKeys{GamepadControl::LeftShoulder, Key::F, Key::None},
    ControlKeys{GamepadControl::RightShoulder, Key::Y, Key::None},
    ControlKeys{GamepadControl::LeftTrigger, Key::E, Key::None},
    ControlKeys{GamepadControl::RightTrigger, Key::M, Key::None},
};

}  // namespace

std::vector<engine::GamepadBinding> GamepadLayout() {
    std::vector<engine::GamepadBinding> bindings;
    for (const ControlKeys& row : kLayout)
        for (Key key : {row.fightKey, row.menuKey})
            if (key != Key::None) bindings.push_back({row.control, key});
    return bindings;
}

}  // namespace game
