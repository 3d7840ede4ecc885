/*
 * Reads and writes the stored record of a generated enemy, one preference key per field, addressed
 * by a roster name and an index. CurrentEnemyRecord turns the current mode and its stage or round
 * into that address, and the accessors take its two parts. They keep nothing in the object, so a
 * value written through one HandleDatabase is read by another. Each setter changes its own key
 * alone, so code that fills a record has to write every field that belongs together.
 */
#include "game/profile/HandleDatabase.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

using keys::SlotField;
using enum EquipmentKind;

// Works from the store alone and needs no HandleDatabase; Current() is called directly because
// Store() is private to the class. The mode and its stage or round have to be stored before this
// runs, since a number never written reads 0.
std::optional<EnemyRecord> CurrentEnemyRecord() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string typeGame = store.GetString(keys::TypeGame);
    if (typeGame == values::Campaign) {
        // The stage is part of the name and also the index, so both have to be passed on together:
        // chapter 2, stage 7 gives "Chapter2Stage7" and 7.
        const int stage = store.GetInt(keys::CurrentStage);
        return EnemyRecord{keys::CampaignRosterName(store.GetInt(keys::CurrentChapter), stage), stage};
    }
    if (typeGame == values::League) {
        // Round 3 gives "League3" and 3.
        const int round = store.GetInt(keys::CurrentRound);
        return EnemyRecord{keys::LeagueRosterName(round), round};
    }
    // Any other mode has no stored opponent, so callers have to test the result before using it.
    return std::nullopt;
}

// A record never written reads 0, which is also a valid character index, so this value can't tell
// whether the enemy exists.
int HandleDatabase::ReturnIDCharacterEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyIDCharacter(name, idEnemy));
}
void HandleDatabase::SetIDCharacterEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyIDCharacter(name, idEnemy), value);
}
int HandleDatabase::ReturnLevelEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyLevel(name, idEnemy));
}
// Changing the level leaves the enemy's stats and items as they were stored; nothing is grown
// again from it.
void HandleDatabase::SetLevelEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyLevel(name, idEnemy), value);
}

// Base stats and extras have separate keys, so the extras can be rewritten without losing the
// base.
int HandleDatabase::ReturnHPEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyStat(name, idEnemy, Stat::HP));
}
void HandleDatabase::SetHPEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyStat(name, idEnemy, Stat::HP), value);
}
int HandleDatabase::ReturnAttackEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyStat(name, idEnemy, Stat::Attack));
}
void HandleDatabase::SetAttackEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyStat(name, idEnemy, Stat::Attack), value);
}
int HandleDatabase::ReturnDefenseEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyStat(name, idEnemy, Stat::Defense));
}
void HandleDatabase::SetDefenseEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyStat(name, idEnemy, Stat::Defense), value);
}
int HandleDatabase::ReturnSkillEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyStat(name, idEnemy, Stat::Skill));
}
void HandleDatabase::SetSkillEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyStat(name, idEnemy, Stat::Skill), value);
}

// Extras aren't derived from the slots when read. After SetValueInventoryEnemy or
// SetValueRuneEnemy the matching extra keeps its old number until its own setter is called.
int HandleDatabase::ReturnExtraHPEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyExtraStat(name, idEnemy, Stat::HP));
}
void HandleDatabase::SetExtraHPEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyExtraStat(name, idEnemy, Stat::HP), value);
}
int HandleDatabase::ReturnExtraAttackEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyExtraStat(name, idEnemy, Stat::Attack));
}
void HandleDatabase::SetExtraAttackEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyExtraStat(name, idEnemy, Stat::Attack), value);
}
int HandleDatabase::ReturnExtraDefenseEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyExtraStat(name, idEnemy, Stat::Defense));
}
void HandleDatabase::SetExtraDefenseEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyExtraStat(name, idEnemy, Stat::Defense), value);
}
int HandleDatabase::ReturnExtraSkillEnemy(std::string_view name, int idEnemy) const {
    return Store().GetInt(keys::EnemyExtraStat(name, idEnemy, Stat::Skill));
}
void HandleDatabase::SetExtraSkillEnemy(std::string_view name, int idEnemy, int value) {
    Store().SetInt(keys::EnemyExtraStat(name, idEnemy, Stat::Skill), value);
}

std::string HandleDatabase::ReturnOwnedInventoryEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetString(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Owned));
}
// Unlike SetOwnedInventory for a character, this rolls no item value and takes no rank; the caller
// writes value, level and rank itself.
void HandleDatabase::SetOwnedInventoryEnemy(std::string_view name, int idEnemy, int idItem, std::string_view value) {
    Store().SetString(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Owned), value);
}
std::string HandleDatabase::ReturnOwnedRuneEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetString(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Owned));
}
void HandleDatabase::SetOwnedRuneEnemy(std::string_view name, int idEnemy, int idItem, std::string_view value) {
    Store().SetString(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Owned), value);
}

// Unlock and Owned are independent flags: giving an enemy an item doesn't open the slot, and
// neither setter checks the other.
std::string HandleDatabase::ReturnUnlockInventoryEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetString(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Unlock));
}
void HandleDatabase::SetUnlockInventoryEnemy(std::string_view name, int idEnemy, int idItem, std::string_view value) {
    Store().SetString(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Unlock), value);
}
std::string HandleDatabase::ReturnUnlockRuneEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetString(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Unlock));
}
void HandleDatabase::SetUnlockRuneEnemy(std::string_view name, int idEnemy, int idItem, std::string_view value) {
    Store().SetString(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Unlock), value);
}

// Enemies have no ExtraValue accessor, so the share of this number that came from upgrades can't
// be read back.
int HandleDatabase::ReturnValueInventoryEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetInt(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Value));
}
void HandleDatabase::SetValueInventoryEnemy(std::string_view name, int idEnemy, int idItem, int value) {
    Store().SetInt(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Value), value);
}
int HandleDatabase::ReturnValueRuneEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetInt(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Value));
}
void HandleDatabase::SetValueRuneEnemy(std::string_view name, int idEnemy, int idItem, int value) {
    Store().SetInt(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Value), value);
}

// Item level and rank are stored apart. ReturnRankByItemLevel gives the rank that fits a generated
// item, 1 for level 7 for example, but the level setters don't apply it.
int HandleDatabase::ReturnLevelInventoryEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetInt(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Level));
}
void HandleDatabase::SetLevelInventoryEnemy(std::string_view name, int idEnemy, int idItem, int Level) {
    Store().SetInt(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Level), Level);
}
int HandleDatabase::ReturnLevelRuneEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetInt(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Level));
}
void HandleDatabase::SetLevelRuneEnemy(std::string_view name, int idEnemy, int idItem, int Level) {
    Store().SetInt(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Level), Level);
}

// Rank 0 is a real rank and also what an unwritten slot reads, so whether there is an item has to
// be asked through the Owned flag.
int HandleDatabase::ReturnRankInventoryEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetInt(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Rank));
}
void HandleDatabase::SetRankInventoryEnemy(std::string_view name, int idEnemy, int idItem, int Rank) {
    Store().SetInt(keys::EnemySlot(name, idEnemy, Inventory, idItem, SlotField::Rank), Rank);
}
int HandleDatabase::ReturnRankRuneEnemy(std::string_view name, int idEnemy, int idItem) const {
    return Store().GetInt(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Rank));
}
void HandleDatabase::SetRankRuneEnemy(std::string_view name, int idEnemy, int idItem, int Rank) {
    Store().SetInt(keys::EnemySlot(name, idEnemy, Rune, idItem, SlotField::Rank), Rank);
}

// The same total as ReturnCP makes for a character, so the two can be compared.
int HandleDatabase::ReturnCPEnemy(std::string_view name, int idEnemy) const {
    int cp = 0;
    // With bases 100, 20, 10 and 5 and extras 8, 2, 0 and 0 the sum runs 108, 130, 140, 145. Slot
    // values aren't read here, so an item changes the power only once the extras are rewritten.
    for (Stat stat : {Stat::HP, Stat::Attack, Stat::Defense, Stat::Skill})
        cp += Store().GetInt(keys::EnemyStat(name, idEnemy, stat)) + Store().GetInt(keys::EnemyExtraStat(name, idEnemy, stat));
    return cp;
}

}  // namespace game
