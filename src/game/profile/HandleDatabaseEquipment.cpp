/*
 * Keeps each character's equipment, a row of inventory items and a row of runes, as preference
 * keys per slot. The named accessors pass their row to shared helpers that build the key. Buying
 * and evolving go through SetOwned, which draws an item value from a range set by row, slot and
 * rank, and UpgradeItem raises that value later. None of these touch the character's extra stats,
 * so SetExtrasFromEquipment has to run after item values change before combat power shows it.
 */
#include "game/profile/HandleDatabase.h"

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/profile/StoredNumbers.h"

namespace game {

using keys::SlotField;
using enum EquipmentKind;

std::string HandleDatabase::ReturnSlotFlag(EquipmentKind kind, int idCharacter, int idItem, SlotField field) const {
    return Store().GetString(keys::CharacterSlot(idCharacter, kind, idItem, field));
}

void HandleDatabase::SetSlotFlag(EquipmentKind kind, int idCharacter, int idItem, SlotField field,
                                 std::string_view value) {
    Store().SetString(keys::CharacterSlot(idCharacter, kind, idItem, field), value);
}

// Fields never written read 0, so a first purchase finds level and rank at 0 without writing them.
int HandleDatabase::ReturnSlotInt(EquipmentKind kind, int idCharacter, int idItem, SlotField field) const {
    return Store().GetInt(keys::CharacterSlot(idCharacter, kind, idItem, field));
}

void HandleDatabase::SetSlotInt(EquipmentKind kind, int idCharacter, int idItem, SlotField field, int value) {
    Store().SetInt(keys::CharacterSlot(idCharacter, kind, idItem, field), value);
}

// Names the table without reading it, so the range shown and the gain drawn come from the same
// pair. Only slot 0 is HP; every other index, even one outside 0 to 3, takes the other pair.
StatTables::Table HandleDatabase::UpgradePair(EquipmentKind kind, int idItem) {
    if (kind == Inventory) return idItem == 0 ? &StatTables::listExtraInventoryHP : &StatTables::listExtraInventoryNotHP;
    return idItem == 0 ? &StatTables::listExtraRuneHP : &StatTables::listExtraRuneNotHP;
}

std::optional<ValueRange> HandleDatabase::ReturnValueRange(EquipmentKind kind, int idItem, int rank) const {
    const std::optional<Stat> stat = SlotStat(idItem);
    if (!stat) return std::nullopt;
    // Inventory items roll between ladder entries 0 and 2, runes between 2 and 4, the upper
    // entry left out; HP counts four times less than the other stats.
    const StatTables::Table ladder = StartLadder(*stat);
    // Entry first + 2 has to exist, so a ladder needs three entries for inventory items and five
    // for runes.
    const std::size_t first = kind == Inventory ? 0 : 2;
    int low = statTables.Entry(ladder, first);
    int high = statTables.Entry(ladder, first + 2);
    // Divided before the rank bonus is added, so HP items get the full bonus. The remainder is
    // dropped: 45 becomes 11.
    if (*stat == Stat::HP) {
        low /= 4;
        high /= 4;
    }
    // The -1 turns the excluded upper entry into the highest possible roll. With entries 40 and
    // 80, an HP item gives 10 to 19 at rank 0 and 15 to 29 at rank 1; another stat gives 40 to 79
    // and 45 to 89. The 64-bit sums keep a huge rank from overflowing before the clamp.
    return ValueRange{ClampToInt(low + 5 * std::int64_t{rank}), ClampToInt(high + 10 * std::int64_t{rank} - 1)};
}

// Both ends can come up, because UpgradeItem draws with the upper end included.
ValueRange HandleDatabase::ReturnUpgradeGainRange(EquipmentKind kind, int idItem) const {
    const StatTables::Table pair = UpgradePair(kind, idItem);
    return {statTables.Entry(pair, 0), statTables.Entry(pair, 1)};
}

std::optional<int> HandleDatabase::RollItemValue(EquipmentKind kind, int idItem, int rank) const {
    const std::optional<ValueRange> range = ReturnValueRange(kind, idItem, rank);
    if (!range) return std::nullopt;
    // Range leaves out its upper end, so 10 to 19 is drawn as Range(10, 20). The sum is 64-bit
    // because high may already be the largest int.
    return engine::Random::Shared().Range(range->low, ClampToInt(std::int64_t{range->high} + 1));
}

// Every call draws again, so repeating it for an owned item replaces its value. ExtraValue, Level
// and Rank stay as they were; the rank passed in only sets the range.
void HandleDatabase::SetOwned(EquipmentKind kind, int idCharacter, int idItem, std::string_view value, int rank) {
    // Without a roll the old value stays, and the flag below is still written.
    if (const std::optional<int> rolled = RollItemValue(kind, idItem, rank))
        SetSlotInt(kind, idCharacter, idItem, SlotField::Value, *rolled);
    SetSlotFlag(kind, idCharacter, idItem, SlotField::Owned, value);
}

// Unlock has to be exactly "OK", while any non-empty Owned text counts. UpgradeItem adds its gains
// to both numbers, so value already includes extraValue and the two must not be summed.
SlotRecord HandleDatabase::ReturnSlot(EquipmentKind kind, int idCharacter, int idItem) const {
    return {.unlocked = ReturnSlotFlag(kind, idCharacter, idItem, SlotField::Unlock) == values::OK,
            .owned = !ReturnSlotFlag(kind, idCharacter, idItem, SlotField::Owned).empty(),
            .value = ReturnSlotInt(kind, idCharacter, idItem, SlotField::Value),
            .extraValue = ReturnSlotInt(kind, idCharacter, idItem, SlotField::ExtraValue),
            .level = ReturnSlotInt(kind, idCharacter, idItem, SlotField::Level),
            .rank = ReturnSlotInt(kind, idCharacter, idItem, SlotField::Rank)};
}

void HandleDatabase::SetOwnedItem(EquipmentKind kind, int idCharacter, int idItem, std::string_view value, int rank) {
    SetOwned(kind, idCharacter, idItem, value, rank);
}

std::string HandleDatabase::ReturnOwnedInventory(int idCharacter, int idItem) const {
    return ReturnSlotFlag(Inventory, idCharacter, idItem, SlotField::Owned);
}
void HandleDatabase::SetOwnedInventory(int idCharacter, int idItem, std::string_view value, int rank) {
    SetOwned(Inventory, idCharacter, idItem, value, rank);
}
std::string HandleDatabase::ReturnOwnedRune(int idCharacter, int idItem) const {
    return ReturnSlotFlag(Rune, idCharacter, idItem, SlotField::Owned);
}
void HandleDatabase::SetOwnedRune(int idCharacter, int idItem, std::string_view value, int rank) {
    SetOwned(Rune, idCharacter, idItem, value, rank);
}

std::string HandleDatabase::ReturnUnlockInventory(int idCharacter, int idItem) const {
    return ReturnSlotFlag(Inventory, idCharacter, idItem, SlotField::Unlock);
}
// Opening a slot puts no item in it, and locking it again removes none.
void HandleDatabase::SetUnlockInventory(int idCharacter, int idItem, std::string_view value) {
    SetSlotFlag(Inventory, idCharacter, idItem, SlotField::Unlock, value);
}
std::string HandleDatabase::ReturnUnlockRune(int idCharacter, int idItem) const {
    return ReturnSlotFlag(Rune, idCharacter, idItem, SlotField::Unlock);
}
void HandleDatabase::SetUnlockRune(int idCharacter, int idItem, std::string_view value) {
    SetSlotFlag(Rune, idCharacter, idItem, SlotField::Unlock, value);
}

int HandleDatabase::ReturnValueInventory(int idCharacter, int idItem) const {
    return ReturnSlotInt(Inventory, idCharacter, idItem, SlotField::Value);
}
// Writes without a roll and leaves ExtraValue alone; a caller that changes one by hand has to keep
// the other in step.
void HandleDatabase::SetValueInventory(int idCharacter, int idItem, int value) {
    SetSlotInt(Inventory, idCharacter, idItem, SlotField::Value, value);
}
int HandleDatabase::ReturnValueRune(int idCharacter, int idItem) const {
    return ReturnSlotInt(Rune, idCharacter, idItem, SlotField::Value);
}
void HandleDatabase::SetValueRune(int idCharacter, int idItem, int value) {
    SetSlotInt(Rune, idCharacter, idItem, SlotField::Value, value);
}

// The share of Value that upgrades have added since the item was last evolved.
int HandleDatabase::ReturnExtraValueInventory(int idCharacter, int idItem) const {
    return ReturnSlotInt(Inventory, idCharacter, idItem, SlotField::ExtraValue);
}
void HandleDatabase::SetExtraValueInventory(int idCharacter, int idItem, int ExtraValue) {
    SetSlotInt(Inventory, idCharacter, idItem, SlotField::ExtraValue, ExtraValue);
}
int HandleDatabase::ReturnExtraValueRune(int idCharacter, int idItem) const {
    return ReturnSlotInt(Rune, idCharacter, idItem, SlotField::ExtraValue);
}
void HandleDatabase::SetExtraValueRune(int idCharacter, int idItem, int ExtraValue) {
    SetSlotInt(Rune, idCharacter, idItem, SlotField::ExtraValue, ExtraValue);
}

int HandleDatabase::ReturnLevelInventory(int idCharacter, int idItem) const {
    return ReturnSlotInt(Inventory, idCharacter, idItem, SlotField::Level);
}
// UpgradeItem counts upgrades here; setting the level directly changes no value.
void HandleDatabase::SetLevelInventory(int idCharacter, int idItem, int Level) {
    SetSlotInt(Inventory, idCharacter, idItem, SlotField::Level, Level);
}
int HandleDatabase::ReturnLevelRune(int idCharacter, int idItem) const {
    return ReturnSlotInt(Rune, idCharacter, idItem, SlotField::Level);
}
void HandleDatabase::SetLevelRune(int idCharacter, int idItem, int Level) {
    SetSlotInt(Rune, idCharacter, idItem, SlotField::Level, Level);
}

int HandleDatabase::ReturnRankInventory(int idCharacter, int idItem) const {
    return ReturnSlotInt(Inventory, idCharacter, idItem, SlotField::Rank);
}
// Stores the rank without rolling for it; EvolveItem does both together.
void HandleDatabase::SetRankInventory(int idCharacter, int idItem, int Rank) {
    SetSlotInt(Inventory, idCharacter, idItem, SlotField::Rank, Rank);
}
int HandleDatabase::ReturnRankRune(int idCharacter, int idItem) const {
    return ReturnSlotInt(Rune, idCharacter, idItem, SlotField::Rank);
}
void HandleDatabase::SetRankRune(int idCharacter, int idItem, int Rank) {
    SetSlotInt(Rune, idCharacter, idItem, SlotField::Rank, Rank);
}

// An item with value 20, extra 3 and level 1 that draws a gain of 2 ends at 22, 5 and 2.
int HandleDatabase::UpgradeItem(EquipmentKind kind, int idCharacter, int idItem) {
    const int gain = DrawFromPair(UpgradePair(kind, idItem), true);
    // The same draw goes into both fields; drawing once per field would let them drift apart. At
    // the int limit the sums stop, but the full gain is still returned.
    for (SlotField field : {SlotField::ExtraValue, SlotField::Value})
        SetSlotInt(kind, idCharacter, idItem, field, SaturatingAdd(ReturnSlotInt(kind, idCharacter, idItem, field), gain));
    SetSlotInt(kind, idCharacter, idItem, SlotField::Level,
               SaturatingAdd(ReturnSlotInt(kind, idCharacter, idItem, SlotField::Level), 1));
    return gain;
}

// The new value can be lower than the upgraded one it replaces, since it depends on the new rank
// alone.
void HandleDatabase::EvolveItem(EquipmentKind kind, int idCharacter, int idItem) {
    const int rank = SaturatingAdd(ReturnSlotInt(kind, idCharacter, idItem, SlotField::Rank), 1);
    SetOwned(kind, idCharacter, idItem, values::OK, rank);
    // SetOwned doesn't store the rank, so it is written here, from the same number the roll used.
    SetSlotInt(kind, idCharacter, idItem, SlotField::Rank, rank);
    // The fresh value holds no upgrade gains, so their sum and count start over.
    SetSlotInt(kind, idCharacter, idItem, SlotField::ExtraValue, 0);
    SetSlotInt(kind, idCharacter, idItem, SlotField::Level, 0);
}

void HandleDatabase::SetExtrasFromEquipment(int idCharacter) {
    // A slot counts whatever its value key holds; only owned items ever get one.
    for (int idItem = 0; idItem < 4; ++idItem)
        SetExtraStat(idCharacter, *SlotStat(idItem),
                     SaturatingAdd(ReturnValueInventory(idCharacter, idItem), ReturnValueRune(idCharacter, idItem)));
}

// Only opens slots and never locks one, so it can run again after any progress.
void HandleDatabase::SetUnlocksFromProgress() {
    // k is both chapter and character: clearing chapter 3's stage 4 opens a slot for character 3,
    // whoever fought it. Stages and rounds count from 0, so 9 and 5 are the last ones.
    for (int k = 0; k < 6; ++k) {
        if (ReturnClearStage(k, 4) == values::OK) SetUnlockInventory(k, 2, values::OK);
        if (ReturnClearStage(k, 9) == values::OK) SetUnlockInventory(k, 3, values::OK);
        if (ReturnClearRound(k, 2) == values::OK) SetUnlockRune(k, 2, values::OK);
        if (ReturnClearRound(k, 5) == values::OK) SetUnlockRune(k, 3, values::OK);
    }
}

}  // namespace game
