#pragma once

#include <optional>

namespace game {

// The four stats of a character or an enemy.
enum class Stat { HP, Attack, Defense, Skill };

// The two rows of equipment slots.
enum class EquipmentKind { Inventory = 0, Rune = 1 };

// The stat an equipment slot raises, the same in both rows; none for an index outside 0 to 3.
constexpr std::optional<Stat> SlotStat(int idItem) {
    switch (idItem) {
        case 0: return Stat::HP;
        case 1: return Stat::Defense;
        case 2: return Stat::Attack;
        case 3: return Stat::Skill;
        default: return std::nullopt;
    }
}

}  // namespace game
