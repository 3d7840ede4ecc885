/*
 * Checks how the stat tables are read from JSON and how a single entry is looked up. Read parses a
 * text under a fixed file name, and With makes damaged variants of one complete text, so each
 * refusal can be traced to a single changed table. Two tests use the game's own tables instead:
 * one pins some of their values, the other shortens a copy to reach the range check.
 */
#include "game/content/StatTables.h"

#include "engine/data/DataNode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using game::StatTables;

namespace {

// The Attack and Skill ladders differ only in their last entry, 100 against 101, so reading one
// into the other's place still shows.
constexpr const char* kComplete = R"({
  "listStartHP": [480, 490, 500, 510, 520], "listStartAttack": [60, 70, 80, 90, 100],
  "listStartDefense": [10, 20, 30, 40, 50], "listStartSkill": [60, 70, 80, 90, 101],
  "listExtraCharacterHP": [30, 50], "listExtraCharacterNotHP": [3, 6], "listExtraInventoryHP": [10, 20],
  "listExtraInventoryNotHP": [2, 4], "listExtraRuneHP": [15, 25], "listExtraRuneNotHP": [3, 5]})";

StatTables Read(const std::string& text) { return game::ReadStatTables(engine::DataNode::Parse(text, "stat_tables.json")); }

// The complete file with one table's text replaced; an empty replacement leaves it out.
std::string With(const std::string& table, const std::string& replacement) {
    // The name is searched with its quotes, so it must be a key of the complete text. The cut runs
    // from the opening quote to the closing bracket and leaves the comma after it in place.
    std::string text = kComplete;
    const std::size_t at = text.find("\"" + table + "\"");
    std::size_t end = text.find(']', at) + 1;
    // Leaving a table out must take its comma too, so the cut is extended to the quote that opens
    // the next key. This needs a table with another one after it.
    if (replacement.empty()) end = text.find('"', end);
    return text.replace(at, end - at, replacement);
}

}  // namespace

TEST(StatTables, TheGameTablesReadFromTheirFile) {
    const StatTables& tables = game::GameStatTables();
    EXPECT_EQ(tables.listStartHP, (std::vector<int>{480, 490, 500, 510, 520}));
    EXPECT_EQ(tables.listExtraCharacterNotHP, (std::vector<int>{3, 6}));
    EXPECT_EQ(tables.listExtraRuneNotHP, (std::vector<int>{3, 5}));
}

TEST(StatTables, EachTableIsReadIntoItsOwnPlace) {
    const StatTables tables = Read(kComplete);
    EXPECT_EQ(tables.listStartSkill, (std::vector<int>{60, 70, 80, 90, 101}));
    EXPECT_EQ(tables.listExtraCharacterHP, (std::vector<int>{30, 50}));
    EXPECT_EQ(tables.listExtraInventoryNotHP, (std::vector<int>{2, 4}));
    EXPECT_EQ(tables.listExtraRuneHP, (std::vector<int>{15, 25}));
}

// A broken file is refused with the file, the table and what is wrong.
TEST(StatTables, AFileThatCannotServeIsRefusedNamingTheTable) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text has one fault, and the message must name the file, the table and, for a bad entry,
    // its index. The renamed key is both an unknown table and a missing one; the unknown name is
    // what gets reported.
    const Case cases[] = {
        {With("listStartDefense", R"("listStartDefense": [10, 20, 30, 40])"),
         "stat_tables.json: listStartDefense: has 4 entries; the game reads 5"},
        {With("listExtraRuneHP", R"("listExtraRuneHP": [15])"), "stat_tables.json: listExtraRuneHP: has 1 entries; the game reads 2"},
        {With("listExtraCharacterNotHP", R"("listExtraCharacterNotHP": [6, 3])"),
         "stat_tables.json: listExtraCharacterNotHP: is the pair [6, 3]; its minimum is above its maximum"},
        {With("listStartHP", R"("listStartHP": [480, 490, "five hundred", 510, 520])"),
         "stat_tables.json: listStartHP[2]: must be a whole number, found text"},
        {With("listExtraInventoryHP", R"("listExtraInventoryHp": [10, 20])"),
         "stat_tables.json: listExtraInventoryHp: is no stat table"},
        {With("listExtraCharacterHP", ""), "stat_tables.json: missing \"listExtraCharacterHP\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            Read(c.text);
            ADD_FAILURE() << "read without a fault";
        } catch (const engine::DataError& fault) {
            // The whole message is compared, so any change of its wording has to be made here as
            // well.
            EXPECT_EQ(std::string(fault.what()), c.message);
        }
    }
}

TEST(StatTables, ReadingPastAShortTableIsRefusedByName) {
    StatTables tables = game::GameStatTables();
    // This is a copy, so shortening it leaves the shared game tables alone. Entry 1 is the last
    // valid index of two, and entry 4 must be refused with the table's name and size.
    tables.listStartSkill = {60, 70};
    EXPECT_EQ(tables.Entry(&StatTables::listStartSkill, 1), 70);
    try {
        tables.Entry(&StatTables::listStartSkill, 4);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "stat table listStartSkill has 2 entries; entry 4 was read");
    }
}
