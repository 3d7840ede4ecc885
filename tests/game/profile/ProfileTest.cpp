/*
 * Checks the player's side of HandleDatabase: starting stats, combat power, the level formulas,
 * level-up growth and the lifetime of the shared Instance. The fixture tests write through the
 * database's setters or its start and growth calls, then read back through its getters, with the
 * fixture's in-memory store in between. The Instance test builds its own store and engine, because
 * it needs components that are created and destroyed by a running engine.
 */
#include "ProfileFixture.h"

#include "engine/core/Engine.h"
#include "game/profile/PrefKeys.h"

#include <set>

using game::HandleDatabase;

TEST_F(ProfileTest, FreshStoreStartsEveryCharacterAtLevelZeroAndFirstStartGivesItsGradeStats) {
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(database.ReturnLevel(c), 0);
        EXPECT_EQ(database.ReturnCurrentExp(c), 0);
        EXPECT_EQ(HandleDatabase::ReturnMaxExpByLevel(database.ReturnLevel(c)), 50);
        EXPECT_EQ(database.ReturnCP(c), 0) << "nothing written yet";
    }
    // All six profiles are written before the first one is read, so a character that wrote into
    // another's keys would show in the loop below.
    for (int c = 0; c < 6; ++c) database.SetStartProfile(c);
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        const StartStats& expected = kTestStartStats[c];
        EXPECT_EQ(database.ReturnHP(c), expected.hp);
        EXPECT_EQ(database.ReturnAttack(c), expected.attack);
        EXPECT_EQ(database.ReturnDefense(c), expected.defense);
        EXPECT_EQ(database.ReturnSkill(c), expected.skill);
        EXPECT_EQ(database.ReturnCP(c), expected.hp + expected.attack + expected.defense + expected.skill);
        EXPECT_EQ(database.ReturnLevel(c), 0);
        EXPECT_EQ(database.ReturnCurrentExp(c), 0);
        for (int slot = 0; slot < 4; ++slot) {
            // Slots 0 and 1 start unlocked and slots 2 and 3 locked; an unlocked slot still owns
            // nothing.
            const std::string open = slot < 2 ? "OK" : "";
            EXPECT_EQ(database.ReturnUnlockInventory(c, slot), open);
            EXPECT_EQ(database.ReturnUnlockRune(c, slot), open);
            EXPECT_EQ(database.ReturnOwnedInventory(c, slot), "");
        }
    }
}

TEST_F(ProfileTest, CombatPowerAddsTheFourStatsAndTheirExtras) {
    database.SetHP(2, 500);
    database.SetAttack(2, 40);
    database.SetDefense(2, 30);
    database.SetSkill(2, 20);
    database.SetExtraHP(2, 8);
    database.SetExtraAttack(2, 4);
    database.SetExtraDefense(2, 2);
    database.SetExtraSkill(2, 1);
    // The base stats give 500 + 40 + 30 + 20 = 590 and the extras 8 + 4 + 2 + 1 = 15, together
    // 605.
    EXPECT_EQ(database.ReturnCP(2), 605);
    EXPECT_EQ(database.ReturnCP(1), 0) << "another character's keys are its own";
}

TEST_F(ProfileTest, ExperienceAndGoldFormulas) {
    struct Case {
        int level, maxExp, expReceive, goldReceive;
    };
    // The three cases lie on straight lines: 50 + 115 per level for the maximum, 25 + 15 per level
    // for experience received and 50 + 35 per level for gold. Level 9 gives 50 + 1035 = 1085, 25 +
    // 135 = 160 and 50 + 315 = 365.
    for (const Case& c : {Case{0, 50, 25, 50}, Case{1, 165, 40, 85}, Case{9, 1085, 160, 365}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(HandleDatabase::ReturnMaxExpByLevel(c.level), c.maxExp);
        EXPECT_EQ(HandleDatabase::ReturnExpReceive(c.level), c.expReceive);
        EXPECT_EQ(HandleDatabase::ReturnGoldReceive(c.level), c.goldReceive);
    }
}

TEST_F(ProfileTest, LevelUpGrowthIncludesTheUpperEndOfThePairAndAddsToTheStoredStats) {
    database.SetStartProfile(0);
    std::set<int> seen[4];  // HP, Attack, Defense, Skill
    int total[4] = {0, 0, 0, 0};
    // Many draws are needed for both ends of each pair to turn up; the fixture's fixed seed keeps
    // the sequence the same from run to run.
    for (int i = 0; i < 400; ++i) {
        const game::StatGrowth growth = database.ApplyLevelUpGrowth(0);
        const int gains[4] = {growth.hp, growth.attack, growth.defense, growth.skill};
        for (int stat = 0; stat < 4; ++stat) {
            seen[stat].insert(gains[stat]);
            total[stat] += gains[stat];
        }
    }
    EXPECT_EQ(seen[0], (std::set<int>{20, 21})) << "HP grows by its own pair";
    for (int stat = 1; stat < 4; ++stat) EXPECT_EQ(seen[stat], (std::set<int>{2, 3})) << stat;
    // The returned growth must be what was stored, so the start value plus the sum of all 400
    // reported gains has to match exactly.
    EXPECT_EQ(database.ReturnHP(0), kTestStartStats[0].hp + total[0]);
    EXPECT_EQ(database.ReturnAttack(0), kTestStartStats[0].attack + total[1]);
    EXPECT_EQ(database.ReturnDefense(0), kTestStartStats[0].defense + total[2]);
    EXPECT_EQ(database.ReturnSkill(0), kTestStartStats[0].skill + total[3]);
}

TEST_F(ProfileTest, AShortGrowthPairStopsTheLevelUpBeforeAnyStatChanges) {
    database.SetStartProfile(0);
    // The HP pair stays whole and only the other pair lacks its entry 1. HP unchanged after the
    // throw therefore shows that nothing is stored until the other stats have been drawn too.
    database.statTables.listExtraCharacterNotHP = {2};
    EXPECT_THROW(database.ApplyLevelUpGrowth(0), std::out_of_range);
    EXPECT_EQ(database.ReturnHP(0), kTestStartStats[0].hp);
}

TEST(HandleDatabaseInstance, IsTheLatestCreatedAndClearedWhenThatOneIsDestroyed) {
    auto store = engine::PreferenceStore::InMemory();
    engine::PreferenceStore::SetCurrent(store.get());
    {
        engine::Engine engine;
        engine::GameObject* menuObject = engine::GameObject::Create("Database");
        auto& menuDatabase = menuObject->AddComponent<HandleDatabase>();
        EXPECT_EQ(HandleDatabase::Instance, &menuDatabase);

        engine::GameObject* matchObject = engine::GameObject::Create("Database");
        auto& matchDatabase = matchObject->AddComponent<HandleDatabase>();
        EXPECT_EQ(HandleDatabase::Instance, &matchDatabase);

        // Only the object that Instance points to may clear it. A frame is run after each Destroy
        // so that the removal has been carried out before the pointer is checked.
        engine.Destroy(menuObject);
        engine.RunFrame(1.0 / 120.0);
        EXPECT_EQ(HandleDatabase::Instance, &matchDatabase) << "the older object leaving keeps the newer instance";
        engine.Destroy(matchObject);
        engine.RunFrame(1.0 / 120.0);
        EXPECT_EQ(HandleDatabase::Instance, nullptr);
    }
    // The engine and its components are gone by the end of the block above; the current store is
    // reset here, before the local that owns it is freed.
    engine::PreferenceStore::SetCurrent(nullptr);
}
