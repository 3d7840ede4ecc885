/*
 * Checks how equipment changes a character's profile: buying rolls a value, upgrading adds to it,
 * evolving starts it again at the next rank, and item values and progress feed the extras and the
 * open slots. The rolls are random, so the tests either draw often enough to see the whole range
 * or set a gain pair with equal ends to make the result exact. Extras and unlocks are worked out
 * by calls of their own, which must follow the writes they depend on.
 */
#include "ProfileFixture.h"

#include <set>

using game::EquipmentKind;

namespace {

struct RollCase {
    EquipmentKind kind;
    int slot;
    int rank;
    int low, high;  // both reachable
};

}  // namespace

TEST_F(ProfileTest, BoughtItemValuesCoverTheirWholeRangeAndNoMore) {
    // In slot 0, rank 1 raises the low end by 5 and the high end by 10, as in 100-149 against
    // 105-159. The ranges overlap, so a single roll may not tell the ranks apart, but the ends of
    // many rolls do.
    const RollCase cases[] = {
        {EquipmentKind::Inventory, 0, 0, 100, 149}, {EquipmentKind::Inventory, 0, 1, 105, 159},
        {EquipmentKind::Rune, 0, 0, 150, 199},      {EquipmentKind::Rune, 0, 1, 155, 209},
        {EquipmentKind::Inventory, 1, 0, 20, 29},   {EquipmentKind::Inventory, 2, 1, 35, 59},
        {EquipmentKind::Rune, 3, 0, 70, 89},        {EquipmentKind::Rune, 1, 1, 35, 49},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " slot " << c.slot << " rank "
                                        << c.rank);
        std::set<int> seen;
        // The widest range here holds 55 values, so 3000 draws give about 54 per value on average,
        // and missing one by chance is very unlikely if the rolls are even.
        for (int draw = 0; draw < 3000; ++draw) {
            if (c.kind == EquipmentKind::Inventory) {
                // Buying is what rolls, and buying the same slot again replaces the value, so each
                // pass gives a fresh draw.
                database.SetOwnedInventory(1, c.slot, "OK", c.rank);
                seen.insert(database.ReturnValueInventory(1, c.slot));
            } else {
                database.SetOwnedRune(1, c.slot, "OK", c.rank);
                seen.insert(database.ReturnValueRune(1, c.slot));
            }
        }
        // The set is sorted, so its first and last members are the lowest and highest rolls. With
        // both ends right, a size of high - low + 1, such as 149 - 100 + 1 = 50, leaves no room
        // for gaps.
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every value in between is reachable";
    }
    EXPECT_EQ(database.ReturnOwnedInventory(1, 0), "OK");
    EXPECT_EQ(database.ReturnOwnedRune(1, 3), "OK");
    // The last purchase in this slot was made at rank 1, so a 0 here shows that the rank passed in
    // just picks the range.
    EXPECT_EQ(database.ReturnRankInventory(1, 0), 0) << "buying leaves the rank record alone";
}

TEST_F(ProfileTest, ASlotOutsideTheFourRollsNothing) {
    // Slots run from 0 to 3. For slot 4 the ownership is still stored, but no value is rolled.
    database.SetOwnedInventory(0, 4, "OK", 0);
    EXPECT_EQ(database.ReturnOwnedInventory(0, 4), "OK");
    EXPECT_EQ(database.ReturnValueInventory(0, 4), 0);
}

TEST_F(ProfileTest, UpgradesAddTheirGainAndEvolvingStartsTheNextRankAfresh) {
    struct Case {
        EquipmentKind kind;
        int slot;
        // A pointer to a member of StatTables, so each case can set the gain pair that its own
        // kind and slot use: slot 0 has the HP pair, slot 2 the other one.
        game::StatTables::Table gainPair;
        int rank1Low, rank1High;
    };
    const Case cases[] = {
        {EquipmentKind::Inventory, 0, &game::StatTables::listExtraInventoryHP, 105, 159},
        {EquipmentKind::Rune, 2, &game::StatTables::listExtraRuneNotHP, 55, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // This and the next three lambdas read the current record at each call and hide which row
        // the case is about.
        const auto value = [&] {
            return c.kind == EquipmentKind::Inventory ? database.ReturnValueInventory(3, c.slot)
                                                      : database.ReturnValueRune(3, c.slot);
        };
        const auto extraValue = [&] {
            return c.kind == EquipmentKind::Inventory ? database.ReturnExtraValueInventory(3, c.slot)
                                                      : database.ReturnExtraValueRune(3, c.slot);
        };
        const auto level = [&] {
            return c.kind == EquipmentKind::Inventory ? database.ReturnLevelInventory(3, c.slot)
                                                      : database.ReturnLevelRune(3, c.slot);
        };
        const auto rank = [&] {
            return c.kind == EquipmentKind::Inventory ? database.ReturnRankInventory(3, c.slot)
                                                      : database.ReturnRankRune(3, c.slot);
        };
        if (c.kind == EquipmentKind::Inventory) {
            database.SetOwnedInventory(3, c.slot, "OK", 0);
            // The fixed 20 has to come after the purchase, which would otherwise overwrite it with
            // a roll.
            database.SetValueInventory(3, c.slot, 20);
        } else {
            database.SetOwnedRune(3, c.slot, "OK", 0);
            database.SetValueRune(3, c.slot, 20);
        }

        // Equal ends leave one possible gain. Changing the pair between the two upgrades shows
        // that it is read anew each time.
        database.statTables.*c.gainPair = {3, 3};
        EXPECT_EQ(database.UpgradeItem(c.kind, 3, c.slot), 3);
        database.statTables.*c.gainPair = {4, 4};
        EXPECT_EQ(database.UpgradeItem(c.kind, 3, c.slot), 4);
        // 20 + 3 + 4 = 27. The two gains are also kept apart as the extra value, 3 + 4 = 7, and
        // each upgrade adds one level.
        EXPECT_EQ(value(), 27);
        EXPECT_EQ(extraValue(), 7);
        EXPECT_EQ(level(), 2);

        database.EvolveItem(c.kind, 3, c.slot);
        EXPECT_EQ(rank(), 1);
        EXPECT_EQ(level(), 0);
        EXPECT_EQ(extraValue(), 0);

        // The fresh value is rolled at the new rank: evolving from rank 0 again and again
        // covers the rank-1 range, which starts above and ends beyond the rank-0 one.
        std::set<int> seen;
        // Evolving raises the rank, so it is set back to 0 before each pass. Without that, later
        // rolls would come from higher ranks and their ranges.
        for (int evolve = 0; evolve < 1500; ++evolve) {
            if (c.kind == EquipmentKind::Inventory) database.SetRankInventory(3, c.slot, 0);
            else database.SetRankRune(3, c.slot, 0);
            database.EvolveItem(c.kind, 3, c.slot);
            seen.insert(value());
        }
        EXPECT_EQ(*seen.begin(), c.rank1Low);
        EXPECT_EQ(*seen.rbegin(), c.rank1High);
    }
}

TEST_F(ProfileTest, UpgradeGainsIncludeBothEndsOfTheirPair) {
    database.statTables.listExtraInventoryNotHP = {2, 3};
    database.SetOwnedInventory(0, 1, "OK", 0);
    // The purchase rolls a random value, so it is noted as the base against which the sum of the
    // gains is checked.
    const int bought = database.ReturnValueInventory(0, 1);
    std::set<int> gains;
    int total = 0;
    // With two possible gains, 200 upgrades are practically certain to show both if the draw is
    // even. Adding up the returned gains also proves that each one was stored in full.
    for (int i = 0; i < 200; ++i) {
        const int gain = database.UpgradeItem(EquipmentKind::Inventory, 0, 1);
        gains.insert(gain);
        total += gain;
    }
    EXPECT_EQ(gains, (std::set<int>{2, 3}));
    EXPECT_EQ(database.ReturnValueInventory(0, 1), bought + total);
    EXPECT_EQ(database.ReturnExtraValueInventory(0, 1), total);
}

TEST_F(ProfileTest, ExtrasAreTheSumsOfBothRowsPerStat) {
    database.SetStartProfile(4);
    database.SetExtrasFromEquipment(4);
    EXPECT_EQ(database.ReturnCP(4), 500 + 60 + 25 + 80) << "no items: extras 0, CP the base stats";

    // HP is the one stat fed from both rows here: slot 0 gives 120 + 160 = 280. Slot 1 counts for
    // defense, slot 2 for attack and slot 3 for skill. The values are written directly, without a
    // purchase, so the sums do not depend on ownership.
    database.SetValueInventory(4, 0, 120);
    database.SetValueRune(4, 0, 160);
    database.SetValueInventory(4, 1, 21);
    database.SetValueRune(4, 2, 55);
    database.SetValueInventory(4, 3, 60);
    // The extras are stored figures, so they have to be worked out again after the values change.
    database.SetExtrasFromEquipment(4);
    EXPECT_EQ(database.ReturnExtraHP(4), 280);
    EXPECT_EQ(database.ReturnExtraDefense(4), 21);
    EXPECT_EQ(database.ReturnExtraAttack(4), 55);
    EXPECT_EQ(database.ReturnExtraSkill(4), 60);
    EXPECT_EQ(database.ReturnExtraHP(0), 0) << "only the character asked for";
}

TEST_F(ProfileTest, ProgressOpensTheSlotsOfTheCharacterNamedByTheChapterOrTheClearer) {
    for (int c = 0; c < 6; ++c) database.SetStartProfile(c);
    // The first number is the chapter, which also names the character who gains the slot. Stage 4
    // opens inventory slot 2 and stage 9 opens slot 3.
    database.SetClearStage(2, 4, "OK");
    database.SetClearStage(5, 9, "OK");
    // For league rounds the first number is the character who cleared the round. Round 2 opens
    // rune slot 2 and round 5 opens rune slot 3.
    database.SetClearRound(1, 2, "OK");
    database.SetClearRound(3, 5, "OK");
    database.SetClearRound(4, 4, "OK");  // opens nothing
    // Recording a clear is one step and opening slots another, so this call comes after the clears
    // it reads.
    database.SetUnlocksFromProgress();

    // Each character is checked against each slot, so an unlock given to the wrong one fails as
    // well. Inventory slot 0 is open for everyone from the start profile.
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(database.ReturnUnlockInventory(c, 2), c == 2 ? "OK" : "");
        EXPECT_EQ(database.ReturnUnlockInventory(c, 3), c == 5 ? "OK" : "");
        EXPECT_EQ(database.ReturnUnlockRune(c, 2), c == 1 ? "OK" : "");
        EXPECT_EQ(database.ReturnUnlockRune(c, 3), c == 3 ? "OK" : "");
        EXPECT_EQ(database.ReturnUnlockInventory(c, 0), "OK");
    }
}
