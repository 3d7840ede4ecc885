#include "game/fighter/GamepadLayout.h"

#include <array>

namespace game {
namespace {

using engine::GamepadControl;
using engine::Key;

// Fight keys follow the keyboard table of the fights (PlayerKeyboard.cpp). Up is not a jump
// so that a stick pushed a little high while walking does not leave the ground. B is the sub
// skill in a fight and the menus' back; Start is Escape in both, pausing a fight and
// resuming it from the pause panel.
constexpr std::array kLayout = {
    GamepadControlKeys{GamepadControl::DpadLeft, Key::A, Key::LeftArrow},
    GamepadControlKeys{GamepadControl::DpadRight, Key::D, Key::RightArrow},
    GamepadControlKeys{GamepadControl::DpadUp, Key::None, Key::UpArrow},
    GamepadControlKeys{GamepadControl::DpadDown, Key::None, Key::DownArrow},
    GamepadControlKeys{GamepadControl::StickLeft, Key::A, Key::LeftArrow},
    GamepadControlKeys{GamepadControl::StickRight, Key::D, Key::RightArrow},
    GamepadControlKeys{GamepadControl::StickUp, Key::None, Key::UpArrow},
    GamepadControlKeys{GamepadControl::StickDown, Key::None, Key::DownArrow},
    GamepadControlKeys{GamepadControl::ButtonA, Key::Space, Key::Enter},
    GamepadControlKeys{GamepadControl::ButtonB, Key::N, Key::Escape},
    GamepadControlKeys{GamepadControl::ButtonX, Key::H, Key::None},
    GamepadControlKeys{GamepadControl::ButtonY, Key::J, Key::None},
    GamepadControlKeys{GamepadControl::LeftShoulder, Key::F, Key::None},
    GamepadControlKeys{GamepadControl::RightShoulder, Key::Y, Key::None},
    GamepadControlKeys{GamepadControl::LeftTrigger, Key::E, Key::None},
    GamepadControlKeys{GamepadControl::RightTrigger, Key::M, Key::None},
    GamepadControlKeys{GamepadControl::Start, Key::Escape, Key::Escape},
};

}  // namespace

std::span<const GamepadControlKeys> GamepadTable() { return kLayout; }

std::vector<engine::GamepadBinding> GamepadLayout(GamepadUse use) {
    std::vector<engine::GamepadBinding> bindings;
    for (const GamepadControlKeys& row : kLayout)
        if (const Key key = use == GamepadUse::Fight ? row.fightKey : row.menuKey; key != Key::None)
            bindings.push_back({row.control, key});
    return bindings;
}

}  // namespace game
