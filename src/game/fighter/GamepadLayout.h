#pragma once

#include "engine/input/GamepadBinding.h"

#include <vector>

namespace game {

// The game's gamepad table: each control holds a fight key (the keyboard keys the fighter
// reads) and a menu key (the keys the menus' focus navigation reads); docs/controls.md
// shows it. The app hands it to engine::Input.
std::vector<engine::GamepadBinding> GamepadLayout();

}  // namespace game
