#pragma once

#include "engine/core/Component.h"
#include "game/content/StatTables.h"
#include "game/profile/PrefKeys.h"
#include "game/profile/ProfileTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

// Where an enemy record is kept: its roster name and its index in it.
struct EnemyRecord {
    std::string name;
    int idEnemy = 0;
};

// The record of the next match's opponent by "TypeGame": the campaign stage's
// ("Chapter<ch>Stage<s>", index s) or the league round's ("League<r>", index r); none in
// other modes.
std::optional<EnemyRecord> CurrentEnemyRecord();

// Whole numbers from `low` to `high`, both included.
struct ValueRange {
    int low = 0;
    int high = 0;
};

// One equipment slot's record, for screens that treat both rows alike.
struct SlotRecord {
    bool unlocked = false;
    bool owned = false;
    int value = 0;
    int extraValue = 0;
    int level = 0;
    int rank = 0;
};

// What one level-up added to each base stat.
struct StatGrowth {
    int hp = 0;
    int attack = 0;
    int defense = 0;
    int skill = 0;
};

// The profile: every character's level, experience, stats and equipment, the generated
// campaign and league opponents, and the progress records, all kept in the preference
// store. Nothing is cached; every call reads or writes the store, so the menu and the
// match, each with its own HandleDatabase, always agree. Character indices are 0 to 5,
// equipment slots 0 to 3 (HP, Defense, Attack, Skill).
class HandleDatabase : public engine::Component {
public:
    // The HandleDatabase of the running scene; set when it is created, cleared when it goes.
    static inline HandleDatabase* Instance = nullptr;

    // Read by index; a short table throws std::out_of_range naming it. The game's own
    // tables are checked as their file is read, at start.
    StatTables statTables = GameStatTables();

    ~HandleDatabase() override;
    // Becomes the instance, gives a new profile's characters their start and generates the
    // rosters, so a match created after it in the same scene already finds its fighters'
    // stats and its opponent's record, whether the menu ever ran or not.
    void OnCreate() override;
    // Generates the opponents once: the campaign for good, the league until a run ends.
    void CreateRosters();
    // Once per profile, before anything reads them: every character's start stats and open
    // slots, and no trial under way. A profile the menu started before this key existed
    // (its "FirstElo" written) has them already.
    void GiveCharactersTheirStart();

    // ---- Character profile ----
    int ReturnLevel(int idCharacter) const;
    void SetLevel(int idCharacter, int value);
    int ReturnCurrentExp(int idCharacter) const;  // experience inside the current level
    void SetCurrentExp(int idCharacter, int value);
    int ReturnHP(int idCharacter) const;
    void SetHP(int idCharacter, int value);
    int ReturnAttack(int idCharacter) const;
    void SetAttack(int idCharacter, int value);
    int ReturnDefense(int idCharacter) const;
    void SetDefense(int idCharacter, int value);
    int ReturnSkill(int idCharacter) const;
    void SetSkill(int idCharacter, int value);
    int ReturnExtraHP(int idCharacter) const;
    void SetExtraHP(int idCharacter, int value);
    int ReturnExtraAttack(int idCharacter) const;
    void SetExtraAttack(int idCharacter, int value);
    int ReturnExtraDefense(int idCharacter) const;
    void SetExtraDefense(int idCharacter, int value);
    int ReturnExtraSkill(int idCharacter) const;
    void SetExtraSkill(int idCharacter, int value);
    // Combat power: the four stats plus their extras.
    int ReturnCP(int idCharacter) const;

    static int ReturnMaxExpByLevel(int level);  // experience that completes `level`
    static int ReturnExpReceive(int level);     // experience for beating an enemy of `level`
    static int ReturnGoldReceive(int level);    // gold for beating an enemy of `level`

    // The grade (index into its start ladder) of a character's starting stat; the same
    // grades start the generated enemies.
    static int ReturnGrade(Stat stat, int idCharacter);
    // First start of a character: base stats from its grades, slots 0 and 1 of both rows
    // open, slots 2 and 3 locked.
    void SetStartProfile(int idCharacter);
    // One level's growth: HP, then Attack, Defense and Skill, each by its own draw from the
    // growth pair with both ends included, added to the stored base stats.
    StatGrowth ApplyLevelUpGrowth(int idCharacter);

    // ---- Equipment slots ----
    // The Owned setters also roll a new "Value" for the slot at `rank`, whatever `value` is.
    std::string ReturnOwnedInventory(int idCharacter, int idItem) const;
    void SetOwnedInventory(int idCharacter, int idItem, std::string_view value, int rank);
    std::string ReturnOwnedRune(int idCharacter, int idItem) const;
    void SetOwnedRune(int idCharacter, int idItem, std::string_view value, int rank);
    std::string ReturnUnlockInventory(int idCharacter, int idItem) const;
    void SetUnlockInventory(int idCharacter, int idItem, std::string_view value);
    std::string ReturnUnlockRune(int idCharacter, int idItem) const;
    void SetUnlockRune(int idCharacter, int idItem, std::string_view value);
    int ReturnValueInventory(int idCharacter, int idItem) const;
    void SetValueInventory(int idCharacter, int idItem, int value);
    int ReturnValueRune(int idCharacter, int idItem) const;
    void SetValueRune(int idCharacter, int idItem, int value);
    int ReturnExtraValueInventory(int idCharacter, int idItem) const;
    void SetExtraValueInventory(int idCharacter, int idItem, int ExtraValue);
    int ReturnExtraValueRune(int idCharacter, int idItem) const;
    void SetExtraValueRune(int idCharacter, int idItem, int ExtraValue);
    int ReturnLevelInventory(int idCharacter, int idItem) const;
    void SetLevelInventory(int idCharacter, int idItem, int Level);
    int ReturnLevelRune(int idCharacter, int idItem) const;
    void SetLevelRune(int idCharacter, int idItem, int Level);
    int ReturnRankInventory(int idCharacter, int idItem) const;
    void SetRankInventory(int idCharacter, int idItem, int Rank);
    int ReturnRankRune(int idCharacter, int idItem) const;
    void SetRankRune(int idCharacter, int idItem, int Rank);

    SlotRecord ReturnSlot(EquipmentKind kind, int idCharacter, int idItem) const;
    // What buying (rank 0) or evolving to `rank` can roll for slot `idItem`, and what one
    // upgrade adds to it; none for a slot outside 0 to 3.
    std::optional<ValueRange> ReturnValueRange(EquipmentKind kind, int idItem, int rank) const;
    ValueRange ReturnUpgradeGainRange(EquipmentKind kind, int idItem) const;
    // SetOwnedInventory or SetOwnedRune by row.
    void SetOwnedItem(EquipmentKind kind, int idCharacter, int idItem, std::string_view value, int rank);

    // What the equipment screens write once they have taken the price (a purchase is
    // SetOwnedItem with "OK" and rank 0).
    // Adds one upgrade gain to the item's value and returns it.
    int UpgradeItem(EquipmentKind kind, int idCharacter, int idItem);
    // Next rank with a fresh value; the upgrade gains are dropped.
    void EvolveItem(EquipmentKind kind, int idCharacter, int idItem);
    // The four extras as the sums of both rows' item values per stat.
    void SetExtrasFromEquipment(int idCharacter);
    // Opens the slots earned so far: chapter k's stages 4 and 9 open inventory slots 2 and
    // 3 of character k, league rounds 2 and 5 cleared with character k its rune slots 2, 3.
    void SetUnlocksFromProgress();

    // ---- Enemy records (a roster name and the enemy's index) ----
    int ReturnIDCharacterEnemy(std::string_view name, int idEnemy) const;
    void SetIDCharacterEnemy(std::string_view name, int idEnemy, int value);
    int ReturnLevelEnemy(std::string_view name, int idEnemy) const;
    void SetLevelEnemy(std::string_view name, int idEnemy, int value);
    int ReturnHPEnemy(std::string_view name, int idEnemy) const;
    void SetHPEnemy(std::string_view name, int idEnemy, int value);
    int ReturnAttackEnemy(std::string_view name, int idEnemy) const;
    void SetAttackEnemy(std::string_view name, int idEnemy, int value);
    int ReturnDefenseEnemy(std::string_view name, int idEnemy) const;
    void SetDefenseEnemy(std::string_view name, int idEnemy, int value);
    int ReturnSkillEnemy(std::string_view name, int idEnemy) const;
    void SetSkillEnemy(std::string_view name, int idEnemy, int value);
    int ReturnExtraHPEnemy(std::string_view name, int idEnemy) const;
    void SetExtraHPEnemy(std::string_view name, int idEnemy, int value);
    int ReturnExtraAttackEnemy(std::string_view name, int idEnemy) const;
    void SetExtraAttackEnemy(std::string_view name, int idEnemy, int value);
    int ReturnExtraDefenseEnemy(std::string_view name, int idEnemy) const;
    void SetExtraDefenseEnemy(std::string_view name, int idEnemy, int value);
    int ReturnExtraSkillEnemy(std::string_view name, int idEnemy) const;
    void SetExtraSkillEnemy(std::string_view name, int idEnemy, int value);
    std::string ReturnOwnedInventoryEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetOwnedInventoryEnemy(std::string_view name, int idEnemy, int idItem, std::string_view value);
    std::string ReturnOwnedRuneEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetOwnedRuneEnemy(std::string_view name, int idEnemy, int idItem, std::string_view value);
    std::string ReturnUnlockInventoryEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetUnlockInventoryEnemy(std::string_view name, int idEnemy, int idItem, std::string_view value);
    std::string ReturnUnlockRuneEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetUnlockRuneEnemy(std::string_view name, int idEnemy, int idItem, std::string_view value);
    int ReturnValueInventoryEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetValueInventoryEnemy(std::string_view name, int idEnemy, int idItem, int value);
    int ReturnValueRuneEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetValueRuneEnemy(std::string_view name, int idEnemy, int idItem, int value);
    int ReturnLevelInventoryEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetLevelInventoryEnemy(std::string_view name, int idEnemy, int idItem, int Level);
    int ReturnLevelRuneEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetLevelRuneEnemy(std::string_view name, int idEnemy, int idItem, int Level);
    int ReturnRankInventoryEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetRankInventoryEnemy(std::string_view name, int idEnemy, int idItem, int Rank);
    int ReturnRankRuneEnemy(std::string_view name, int idEnemy, int idItem) const;
    void SetRankRuneEnemy(std::string_view name, int idEnemy, int idItem, int Rank);
    int ReturnCPEnemy(std::string_view name, int idEnemy) const;

    // ---- Rosters ----
    static constexpr int kChapterCount = 6;       // the campaign's chapters...
    static constexpr int kStagesPerChapter = 10;  // ...of ten stages, one enemy each
    static constexpr int kLeagueRounds = 6;       // a league run, one enemy a round
    // The six chapters, unless a complete campaign is already stored.
    void CreateDatabaseEnemyCampaign();
    void CreateDatabaseEnemyChapter(int idChapter);
    // A new league in a random rotation of the six characters...
    void CreateDatabaseEnemyLeague();
    // ...or in a given one: round r meets character (r + offset) mod 6.
    void CreateDatabaseEnemyLeague(int offset);
    // Rank of a generated item: 0 below item level 5, 1 below 10, 2 from there on.
    static int ReturnRankByItemLevel(int itemLevel);

    // ---- Progress and rewards ("OK" once done) ----
    std::string ReturnClearStage(int idChapter, int idStage) const;
    void SetClearStage(int idChapter, int idStage, std::string_view value);
    std::string ReturnClearChapter(int idChapter) const;
    void SetClearChapter(int idChapter, std::string_view value);
    std::string ReturnClearRound(int idCharacter, int idRound) const;
    void SetClearRound(int idCharacter, int idRound, std::string_view value);
    std::string ReturnReward(int id) const;
    void SetReward(int id, std::string_view value);

private:
    // One generated enemy: who it is, how strong, and what it carries.
    struct GeneratedEnemy {
        int idCharacter = 0;
        int level = 0;
        int itemLevel = 0;
        int inventoryItems = 0;
        int runeItems = 0;
    };

    static engine::PreferenceStore& Store();
    static StatTables::Table StartLadder(Stat stat);
    static StatTables::Table UpgradePair(EquipmentKind kind, int idItem);

    int ReturnStat(int idCharacter, Stat stat) const;
    void SetStat(int idCharacter, Stat stat, int value);
    int ReturnExtraStat(int idCharacter, Stat stat) const;
    void SetExtraStat(int idCharacter, Stat stat, int value);

    std::string ReturnSlotFlag(EquipmentKind kind, int idCharacter, int idItem, keys::SlotField field) const;
    void SetSlotFlag(EquipmentKind kind, int idCharacter, int idItem, keys::SlotField field, std::string_view value);
    int ReturnSlotInt(EquipmentKind kind, int idCharacter, int idItem, keys::SlotField field) const;
    void SetSlotInt(EquipmentKind kind, int idCharacter, int idItem, keys::SlotField field, int value);

    // A uniform draw from a [min, max] pair of the tables, its upper end included or not.
    int DrawFromPair(StatTables::Table pair, bool upperIncluded) const;
    // A fresh item value at `rank`: none for a slot outside 0 to 3.
    std::optional<int> RollItemValue(EquipmentKind kind, int idItem, int rank) const;
    void SetOwned(EquipmentKind kind, int idCharacter, int idItem, std::string_view value, int rank);

    void WriteEnemy(std::string_view name, int idEnemy, const GeneratedEnemy& enemy);
};

}  // namespace game
