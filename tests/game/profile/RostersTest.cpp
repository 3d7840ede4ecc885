/*
 * Checks the enemy rosters that HandleDatabase generates into the preference store for the
 * campaign and the league. Most tests generate a roster and hand expected records to ExpectEnemy,
 * which reads every slot back and recomputes the totals from them. Character growth is exact
 * because its draws leave out the upper end, while item values are random and are only held within
 * bounds. The remaining tests cover what survives a new league, a generation that stops half way,
 * and the generation that happens when the component joins a scene.
 */
#include "ProfileFixture.h"

#include "engine/core/Engine.h"
#include "game/profile/PrefKeys.h"

#include <set>
#include <string>

using game::EquipmentKind;
using game::HandleDatabase;

namespace {

// Bounds [low, high) of a bought item's value under TestStatTables, at rank 0.
struct Bounds {
    // The upper end is left out where this describes a base value but included in the gain tables,
    // so the check in ExpectEnemy subtracts 1 only from the base bound.
    int low, high;
};
// Slots run HP, Defense, Attack, Skill. The numbers follow the fixture's start ladders: inventory
// spans entries 0 to 2 and runes entries 2 to 4, with the HP ladder divided by four, so 400 / 4 =
// 100 and 600 / 4 = 150.
constexpr Bounds kInventoryBounds[4] = {{100, 150}, {20, 30}, {30, 50}, {50, 70}};
constexpr Bounds kRuneBounds[4] = {{150, 200}, {30, 40}, {50, 70}, {70, 90}};
// What one upgrade draw adds under TestStatTables: [low, high], both ends included.
constexpr Bounds kInventoryGain[4] = {{7, 8}, {3, 4}, {3, 4}, {3, 4}};
constexpr Bounds kRuneGain[4] = {{11, 12}, {5, 6}, {5, 6}, {5, 6}};

// The item counts fill slots from 0 upwards: 3 inventory items means that slots 0 to 2 are owned
// and slot 3 is empty. All items of one enemy share the same item level and rank.
struct EnemyCase {
    std::string name;
    int idEnemy;
    int character, level, itemLevel, rank, inventoryItems, runeItems;
};

// Checks one generated record whole: who, how strong, which slots carry what.
void ExpectEnemy(const HandleDatabase& database, const EnemyCase& e) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(database.ReturnIDCharacterEnemy(e.name, e.idEnemy), e.character);
    EXPECT_EQ(database.ReturnLevelEnemy(e.name, e.idEnemy), e.level);

    // Growth pairs are [20, 21] and [2, 3]: with the upper end left out every draw is the
    // lower end.
    const StartStats& start = kTestStartStats[e.character];
    // For Chapter0Stage6, character 3 at level 6 has 400 + 20 * 6 = 520 HP and 60 + 2 * 6 = 72
    // Attack.
    EXPECT_EQ(database.ReturnHPEnemy(e.name, e.idEnemy), start.hp + 20 * e.level);
    EXPECT_EQ(database.ReturnAttackEnemy(e.name, e.idEnemy), start.attack + 2 * e.level);
    EXPECT_EQ(database.ReturnDefenseEnemy(e.name, e.idEnemy), start.defense + 2 * e.level);
    EXPECT_EQ(database.ReturnSkillEnemy(e.name, e.idEnemy), start.skill + 2 * e.level);

    // Inventory and rune values of the same slot add into one entry, since both raise the same
    // stat.
    int extras[4] = {0, 0, 0, 0};  // by slot
    for (EquipmentKind kind : {EquipmentKind::Inventory, EquipmentKind::Rune}) {
        const bool isInventory = kind == EquipmentKind::Inventory;
        const int count = isInventory ? e.inventoryItems : e.runeItems;
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(testing::Message() << (isInventory ? "inventory " : "rune ") << slot);
            const std::string unlock = isInventory ? database.ReturnUnlockInventoryEnemy(e.name, e.idEnemy, slot)
                                                   : database.ReturnUnlockRuneEnemy(e.name, e.idEnemy, slot);
            const std::string owned = isInventory ? database.ReturnOwnedInventoryEnemy(e.name, e.idEnemy, slot)
                                                  : database.ReturnOwnedRuneEnemy(e.name, e.idEnemy, slot);
            const int value = isInventory ? database.ReturnValueInventoryEnemy(e.name, e.idEnemy, slot)
                                          : database.ReturnValueRuneEnemy(e.name, e.idEnemy, slot);
            const int itemLevel = isInventory ? database.ReturnLevelInventoryEnemy(e.name, e.idEnemy, slot)
                                              : database.ReturnLevelRuneEnemy(e.name, e.idEnemy, slot);
            const int rank = isInventory ? database.ReturnRankInventoryEnemy(e.name, e.idEnemy, slot)
                                         : database.ReturnRankRuneEnemy(e.name, e.idEnemy, slot);
            EXPECT_EQ(unlock, "OK");
            // A slot past the count is unlocked but neither owned nor given a value; its level and
            // rank are not checked.
            if (slot >= count) {
                EXPECT_EQ(owned, "");
                EXPECT_EQ(value, 0);
                continue;
            }
            EXPECT_EQ(owned, "OK");
            EXPECT_EQ(itemLevel, e.itemLevel);
            EXPECT_EQ(rank, e.rank);
            const Bounds bounds = isInventory ? kInventoryBounds[slot] : kRuneBounds[slot];
            const Bounds gain = isInventory ? kInventoryGain[slot] : kRuneGain[slot];
            // Each rank adds 5 to 10, and each item level one draw from the slot's gain pair.
            // Inventory slot 0 at rank 1 and item level 5 must lie between 100 + 5 + 5 * 7 = 140
            // and 149 + 10 + 5 * 8 = 199.
            EXPECT_GE(value, bounds.low + 5 * e.rank + e.itemLevel * gain.low);
            EXPECT_LE(value, bounds.high - 1 + 10 * e.rank + e.itemLevel * gain.high);
            extras[slot] += value;
        }
    }
    // Slot 1 feeds Defense and slot 2 Attack, the reverse of the order in StartStats.
    EXPECT_EQ(database.ReturnExtraHPEnemy(e.name, e.idEnemy), extras[0]);
    EXPECT_EQ(database.ReturnExtraDefenseEnemy(e.name, e.idEnemy), extras[1]);
    EXPECT_EQ(database.ReturnExtraAttackEnemy(e.name, e.idEnemy), extras[2]);
    EXPECT_EQ(database.ReturnExtraSkillEnemy(e.name, e.idEnemy), extras[3]);
    // One level adds 20 HP and 2 to each of the other three stats, which makes 26.
    EXPECT_EQ(database.ReturnCPEnemy(e.name, e.idEnemy),
              start.hp + start.attack + start.defense + start.skill + 26 * e.level + extras[0] + extras[1] + extras[2] +
                  extras[3]);
}

}  // namespace

TEST_F(ProfileTest, CampaignEnemiesGrowWithStageAndChapter) {
    database.CreateDatabaseEnemyCampaign();
    // In these cases the level is chapter + stage and the item level chapter + 4. The character is
    // (stage + chapter + 3) mod 6, so Chapter5Stage9 gives 17 mod 6 = 5 at level 14 with item
    // level 9.
    const EnemyCase cases[] = {
        {"Chapter0Stage0", 0, 3, 0, 4, 0, 0, 0},
        {"Chapter0Stage6", 6, 3, 6, 4, 0, 4, 2},
        {"Chapter1Stage3", 3, 1, 4, 5, 1, 3, 0},
        {"Chapter5Stage9", 9, 5, 14, 9, 1, 4, 4},
    };
    for (const EnemyCase& e : cases) ExpectEnemy(database, e);
    EXPECT_EQ(database.ReturnIDCharacterEnemy("Chapter4Stage1", 1), 2) << "(1 + 4 + 3) mod 6";
}

// A generated item is upgraded once per item level by a draw from its slot's pair with
// both ends included. Chapter 0 gives Defense items of item level 4 from stage 2 on; with
// their rank-0 value fixed at 20, the value shows the upgrade draws alone.
TEST_F(ProfileTest, GeneratedItemUpgradesIncludeBothEndsOfTheirPair) {
    // Entries 0 and 2 bound the value of inventory slot 1, and [20, 21) leaves only 20. The tables
    // must be changed before the generation reads them.
    database.statTables.listStartDefense = {20, 25, 21, 35, 40};
    database.statTables.listExtraInventoryNotHP = {0, 1};
    database.CreateDatabaseEnemyChapter(0);
    std::set<int> values;
    for (int stage = 2; stage < 10; ++stage)
        values.insert(database.ReturnValueInventoryEnemy("Chapter0Stage" + std::to_string(stage), stage, 1));
    // Eight stages with four draws each give 32 chances for a 1; if the upper end were left out,
    // every value would stay at 20.
    EXPECT_GE(*values.begin(), 20);
    EXPECT_GT(*values.rbegin(), 20) << "upper ends are drawn";
    EXPECT_LE(*values.rbegin(), 24) << "four draws of at most 1";
}

TEST_F(ProfileTest, LeagueMeetsEveryCharacterOnceInTheRotationOfItsOffset) {
    database.CreateDatabaseEnemyLeague(4);
    // Round r meets character (r + 4) mod 6 at level 2r + 1, with items of that same level. Round
    // 5 gives character 3, level 11 and rank 2.
    const EnemyCase cases[] = {
        {"League0", 0, 4, 1, 1, 0, 3, 0},  {"League1", 1, 5, 3, 3, 0, 4, 0}, {"League2", 2, 0, 5, 5, 1, 4, 1},
        {"League3", 3, 1, 7, 7, 1, 4, 2}, {"League4", 4, 2, 9, 9, 1, 4, 3}, {"League5", 5, 3, 11, 11, 2, 4, 4},
    };
    for (const EnemyCase& e : cases) ExpectEnemy(database, e);
}

TEST_F(ProfileTest, ANewLeagueReplacesTheRosterButKeepsTheClearedRounds) {
    database.CreateDatabaseEnemyLeague(4);
    database.SetClearRound(2, 1, "OK");
    // The 99 is a marker that generation would not produce here; finding level 1 again shows that
    // the record was overwritten.
    database.SetLevelEnemy("League0", 0, 99);
    database.CreateDatabaseEnemyLeague();
    EXPECT_EQ(database.ReturnLevelEnemy("League0", 0), 1);
    // Called without an argument, the league picks its own offset. Round 0 reveals it, because (0
    // + offset) mod 6 is the offset itself, and the other rounds must follow from it.
    const int offset = database.ReturnIDCharacterEnemy("League0", 0);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(database.ReturnIDCharacterEnemy("League" + std::to_string(r), r), (r + offset) % 6);
    EXPECT_EQ(database.ReturnClearRound(2, 1), "OK");
}

TEST_F(ProfileTest, ItemRankFollowsItemLevel) {
    // The rank is the item level divided by five, rounded down: 4 gives 0, 5 gives 1 and 14 gives
    // 2.
    const int ranks[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    for (int itemLevel = 0; itemLevel < 15; ++itemLevel)
        EXPECT_EQ(HandleDatabase::ReturnRankByItemLevel(itemLevel), ranks[itemLevel]) << itemLevel;
}

TEST_F(ProfileTest, CampaignStoppedPartWayIsGeneratedAgainAtTheNextStart) {
    // A short rune pair stops the first start inside chapter 0, at the first enemy with a
    // second rune (stage 6).
    database.statTables.listExtraRuneNotHP = {5};
    try {
        database.CreateRosters();
        ADD_FAILURE() << "generation read past the end of a short table";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("listExtraRuneNotHP"), std::string::npos) << error.what();
    }
    // The campaign flag must be written only after the last stage, or a stopped generation would
    // count as finished. The league flag is empty too, because the exception left CreateRosters
    // before that roster was done.
    EXPECT_EQ(store->GetString(game::keys::FirstCreateDatabaseCampaign), "");
    EXPECT_EQ(store->GetString(game::keys::FirstCreateDatabaseLeague), "");
    EXPECT_EQ(database.ReturnLevelEnemy("Chapter0Stage5", 5), 5) << "the stages before the stop were written";
    // Rune slot 0 draws from the HP pair, which is whole. Slot 1 is the first to need the short
    // one, and it must not be marked as owned when its draw fails.
    EXPECT_EQ(database.ReturnOwnedRuneEnemy("Chapter0Stage6", 6, 1), "");
    EXPECT_EQ(database.ReturnLevelEnemy("Chapter5Stage9", 9), 0);

    // A second object shares nothing with the first but the store, as after a restart, so the
    // empty flags alone make it generate everything again over the partial records.
    HandleDatabase nextStart;
    nextStart.statTables = TestStatTables();
    nextStart.CreateRosters();
    EXPECT_EQ(store->GetString(game::keys::FirstCreateDatabaseCampaign), "OK");
    EXPECT_EQ(store->GetString(game::keys::FirstCreateDatabaseLeague), "OK");
    ExpectEnemy(nextStart, {"Chapter0Stage6", 6, 3, 6, 4, 0, 4, 2});
    ExpectEnemy(nextStart, {"Chapter5Stage9", 9, 5, 14, 9, 1, 4, 4});
    EXPECT_EQ(nextStart.ReturnLevelEnemy("League5", 5), 11);

    // From then on the campaign stays as it is; only the league is ever made anew.
    nextStart.SetLevelEnemy("Chapter2Stage2", 2, 99);
    HandleDatabase laterStart;
    laterStart.CreateRosters();
    // Generating the campaign again would put this level back to 2 + 2 = 4.
    EXPECT_EQ(laterStart.ReturnLevelEnemy("Chapter2Stage2", 2), 99);
}

// The rosters exist as soon as the profile joins a scene, before anything created after it
// (the match) reads them.
TEST(HandleDatabaseStart, JoiningASceneGeneratesBothRostersFromTheGameTables) {
    auto store = engine::PreferenceStore::InMemory();
    engine::PreferenceStore::SetCurrent(store.get());
    {
        // No frame is run in this block, so adding the component must itself have set Instance and
        // written both rosters.
        engine::Engine engine;
        auto& database = engine::GameObject::Create("Database")->AddComponent<HandleDatabase>();
        EXPECT_EQ(HandleDatabase::Instance, &database);
        EXPECT_EQ(store->GetString(game::keys::FirstCreateDatabaseCampaign), "OK");
        EXPECT_EQ(store->GetString(game::keys::FirstCreateDatabaseLeague), "OK");
        EXPECT_EQ(database.ReturnLevelEnemy("Chapter5Stage9", 9), 14);
        EXPECT_EQ(database.ReturnOwnedRuneEnemy("League5", 5, 3), "OK");
    }
    engine::PreferenceStore::SetCurrent(nullptr);
}
