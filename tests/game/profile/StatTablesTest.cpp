#include "game/content/StatTables.h"

#include <gtest/gtest.h>

#include <stdexcept>

using game::StatTables;

TEST(StatTables, TheGameTablesAreComplete) { EXPECT_EQ(game::ValidateStatTables(game::GameStatTables()), ""); }

TEST(StatTables, ValidationNamesEveryShortOrReversedTable) {
    StatTables tables = game::GameStatTables();
    tables.listStartDefense = {10, 20, 30, 40};
    tables.listExtraRuneHP = {15};
    tables.listExtraCharacterNotHP = {6, 3};
    EXPECT_EQ(game::ValidateStatTables(tables),
              "stat table listStartDefense has 4 entries; it needs at least 5\n"
              "stat table listExtraCharacterNotHP is [6, 3]; its minimum is above its maximum\n"
              "stat table listExtraRuneHP has 1 entries; it needs at least 2");
}

TEST(StatTables, ReadingPastAShortTableIsRefusedByName) {
    StatTables tables = game::GameStatTables();
    tables.listStartSkill = {60, 70};
    EXPECT_EQ(tables.Entry(&StatTables::listStartSkill, 1), 70);
    try {
        tables.Entry(&StatTables::listStartSkill, 4);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "stat table listStartSkill has 2 entries; entry 4 was read");
    }
}
