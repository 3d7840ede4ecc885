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

// What the pads are for: a round being fought takes the fight keys alone, so the stick and
// A never move or confirm the focus of the controls on its screen; the menus and the panels
// over a fight (pause, result) take the menu keys alone.
enum class GamepadUse { Menus, Fight };

// The table's keys for one use, as the bindings handed to engine::Input: the app starts
// with the menus', the match switches while it is fought.
std::vector<engine::GamepadBinding> GamepadLayout(GamepadUse use);

}  // namespace game
