#pragma once

#include "engine/input/Key.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// What the person's fight keys ask for, in the order the settings page lists them.
enum class FightAction { WalkLeft, WalkRight, Jump, Attack1, Attack2, Charge, FlyFast, Teleport, SubSkill, MainSkill };

// One fight key: the fighter reads it (PlayerKeyboard.cpp), a gamepad presses it, and the
// settings page shows it under the name of what it does.
struct FightKey {
    FightAction action;
    std::string_view name;
    engine::Key key;
    engine::Key alternative = engine::Key::None;
};

inline constexpr std::array<FightKey, 10> kFightKeys = {{
    {FightAction::WalkLeft, "Walk left", engine::Key::A},
    {FightAction::WalkRight, "Walk right", engine::Key::D},
    {FightAction::Jump, "Jump", engine::Key::Space, engine::Key::W},
    {FightAction::Attack1, "Punch", engine::Key::H},
    {FightAction::Attack2, "Kick", engine::Key::J},
    {FightAction::Charge, "Charge energy (hold)", engine::Key::E},
    {FightAction::FlyFast, "Dash", engine::Key::Y},
    {FightAction::Teleport, "Blink", engine::Key::F},
    {FightAction::SubSkill, "Skill shot", engine::Key::N},
    {FightAction::MainSkill, "Ultimate", engine::Key::M},
}};

constexpr const FightKey& FightKeyOf(FightAction action) { return kFightKeys[static_cast<std::size_t>(action)]; }

}  // namespace game
