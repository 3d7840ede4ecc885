#include "game/content/StatTables.h"

#include <array>
#include <stdexcept>

namespace game {

namespace {

struct TableRule {
    StatTables::Table table;
    std::string_view name;
    std::size_t entries;  // how many the game reads
    bool isPair;          // [min, max], min must not exceed max
};

constexpr std::array<TableRule, 10> kRules{{
    {&StatTables::listStartHP, "listStartHP", 5, false},
    {&StatTables::listStartAttack, "listStartAttack", 5, false},
    {&StatTables::listStartDefense, "listStartDefense", 5, false},
    {&StatTables::listStartSkill, "listStartSkill", 5, false},
    {&StatTables::listExtraCharacterHP, "listExtraCharacterHP", 2, true},
    {&StatTables::listExtraCharacterNotHP, "listExtraCharacterNotHP", 2, true},
    {&StatTables::listExtraInventoryHP, "listExtraInventoryHP", 2, true},
    {&StatTables::listExtraInventoryNotHP, "listExtraInventoryNotHP", 2, true},
    {&StatTables::listExtraRuneHP, "listExtraRuneHP", 2, true},
    {&StatTables::listExtraRuneNotHP, "listExtraRuneNotHP", 2, true},
}};

}  // namespace

// Every ladder steps by 10, and every character's four grades add up to 8, so all six
// characters start with the same combat power and differ only in its shape. The reasoning
// behind each value is in docs/content.md.
const StatTables& GameStatTables() {
    static const StatTables tables{
        .listStartHP = {480, 490, 500, 510, 520},
        .listStartAttack = {60, 70, 80, 90, 100},
        .listStartDefense = {10, 20, 30, 40, 50},
        .listStartSkill = {60, 70, 80, 90, 100},
        .listExtraCharacterHP = {30, 50},
        .listExtraCharacterNotHP = {3, 6},
        .listExtraInventoryHP = {10, 20},
        .listExtraInventoryNotHP = {2, 4},
        .listExtraRuneHP = {15, 25},
        .listExtraRuneNotHP = {3, 5},
    };
    return tables;
}

std::string_view StatTables::Name(Table table) {
    for (const TableRule& rule : kRules)
        if (rule.table == table) return rule.name;
    return "unknown stat table";
}

int StatTables::Entry(Table table, std::size_t index) const {
    const std::vector<int>& values = this->*table;
    if (index >= values.size())
        throw std::out_of_range("stat table " + std::string(Name(table)) + " has " +
                                std::to_string(values.size()) + " entries; entry " + std::to_string(index) +
                                " was read");
    return values[index];
}

std::string ValidateStatTables(const StatTables& tables) {
    std::string faults;
    const auto report = [&faults](std::string line) {
        if (!faults.empty()) faults += '\n';
        faults += line;
    };
    for (const TableRule& rule : kRules) {
        const std::vector<int>& values = tables.*rule.table;
        if (values.size() < rule.entries) {
            report("stat table " + std::string(rule.name) + " has " + std::to_string(values.size()) +
                   " entries; it needs at least " + std::to_string(rule.entries));
        } else if (rule.isPair && values[0] > values[1]) {
            report("stat table " + std::string(rule.name) + " is [" + std::to_string(values[0]) + ", " +
                   std::to_string(values[1]) + "]; its minimum is above its maximum");
        }
    }
    return faults;
}

}  // namespace game
