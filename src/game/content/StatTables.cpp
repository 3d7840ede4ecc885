/*
 * Loads the stat tables and hands out single entries with a bounds check. One list of rules ties
 * each table's name to its member, its least number of entries and whether it is a pair. Reading,
 * naming and recognising a table all walk that list, so a table without a rule would be neither
 * read nor known.
 */
#include "game/content/StatTables.h"

#include "engine/data/DataNode.h"
#include "game/content/ContentLibrary.h"

#include <array>
#include <stdexcept>
#include <string>

namespace game {

namespace {

struct TableRule {
    StatTables::Table table;
    std::string_view name;
    std::size_t entries;  // how many the game reads
    bool isPair;          // [min, max], min must not exceed max
};

// The size is fixed, so a new table needs both a row and a higher count. With a row too few, the
// last rule would be all zeros, with a null member pointer.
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

StatTables ReadGameStatTables() { return ReadStatTables(engine::DataNode::ReadFile(AssetPath("profile/stat_tables.json"))); }

ContentKind<StatTables> statTables("stat tables", &ReadGameStatTables);

}  // namespace

const StatTables& GameStatTables() { return statTables.Get(); }

StatTables ReadStatTables(const engine::DataNode& root) {
    if (!root.IsObject()) root.Fail("must be an object of the ten stat tables");
    // Unknown names are refused before any table is read, so a misspelt table is reported by the
    // name it was given and not as a missing one.
    for (const auto& [name, node] : root.Members())
        if (!StatTables::IsTableName(name)) node.Fail("is no stat table");
    StatTables tables;
    for (const TableRule& rule : kRules) {
        const engine::DataNode node = root[rule.name];
        std::vector<int> values = node.Ints();
        // Extra entries are accepted and kept. For a pair this check also makes sure that
        // values[0] and values[1] exist before they are compared.
        if (values.size() < rule.entries)
            node.Fail("has " + std::to_string(values.size()) + " entries; the game reads " + std::to_string(rule.entries));
        if (rule.isPair && values[0] > values[1])
            node.Fail("is the pair [" + std::to_string(values[0]) + ", " + std::to_string(values[1]) +
                      "]; its minimum is above its maximum");
        tables.*rule.table = std::move(values);
    }
    return tables;
}

// Entry calls this while it builds its error message, so an unknown member pointer gives a
// fallback text and not a second error.
std::string_view StatTables::Name(Table table) {
    for (const TableRule& rule : kRules)
        if (rule.table == table) return rule.name;
    return "unknown stat table";
}

bool StatTables::IsTableName(std::string_view name) {
    for (const TableRule& rule : kRules)
        if (rule.name == name) return true;
    return false;
}

// The index is unsigned, so a negative number passed in turns into a huge one and fails the same
// check.
int StatTables::Entry(Table table, std::size_t index) const {
    const std::vector<int>& values = this->*table;
    if (index >= values.size())
        throw std::out_of_range("stat table " + std::string(Name(table)) + " has " +
                                std::to_string(values.size()) + " entries; entry " + std::to_string(index) +
                                " was read");
    return values[index];
}

}  // namespace game
