#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {
class DataNode;
}

namespace game {

// The ten integer tables behind every character's stats: start ladders, level-up growth
// pairs and equipment upgrade pairs. The profile and the menu read the same values.
struct StatTables {
    // Start ladders, five entries each: entries 0 to 3 are the grades a character starts
    // with, entries 0 to 2 bound inventory item values and 2 to 4 rune values.
    std::vector<int> listStartHP;
    std::vector<int> listStartAttack;
    std::vector<int> listStartDefense;
    std::vector<int> listStartSkill;
    // Growth pairs [min, max]: what a level adds to HP and to each other stat.
    std::vector<int> listExtraCharacterHP;
    std::vector<int> listExtraCharacterNotHP;
    // Upgrade pairs [min, max]: what one item upgrade adds.
    std::vector<int> listExtraInventoryHP;
    std::vector<int> listExtraInventoryNotHP;
    std::vector<int> listExtraRuneHP;
    std::vector<int> listExtraRuneNotHP;

    using Table = std::vector<int> StatTables::*;

    // Entry `index` of `table`. Reading past the end of a short table throws
    // std::out_of_range with a message naming the table.
    int Entry(Table table, std::size_t index) const;
    static std::string_view Name(Table table);
    static bool IsTableName(std::string_view name);
};

// The game's tables, from assets/profile/stat_tables.json (read on first use, at start and
// on a content reload).
const StatTables& GameStatTables();

// Reads the tables from the root object of a data file. Refuses, naming the file and the
// table, a table that is missing, holds fewer entries than the game reads, or is a pair
// whose minimum is above its maximum, and any field that is no table (engine::DataError).
StatTables ReadStatTables(const engine::DataNode& root);

}  // namespace game
