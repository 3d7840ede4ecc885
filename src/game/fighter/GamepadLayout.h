#pragma once

#include "engine/input/GamepadBinding.h"

#include <span>
#include <vector>

namespace game {

// The game's gamepad table: each control holds a fight key (the keyboard keys the fighter
// reads) and a menu key (the keys the menus' focus navigation reads); either may be None.
// docs/controls.md and the settings page show it.
struct GamepadControlKeys {
    engine::GamepadControl control;
    engine::Key fightKey;
    engine::Key menuKey;
};
std::span<const GamepadControlKeys> GamepadTable();

// The table as the bindings the app hands to engine::Input.
std::vector<engine::GamepadBinding> GamepadLayout();

}  // namespace game
