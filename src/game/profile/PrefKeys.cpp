/*
 * Builds the text keys under which profile, roster and progress values are stored. Small helpers
 * turn enums into name parts, Join puts an index between two parts, and the public functions nest
 * these into full keys. Indices are not checked against the game's ranges, so an odd one simply
 * yields another key, except in ControlPosition, where the control indexes an array.
 */
#include "game/profile/PrefKeys.h"

namespace game::keys {

namespace {

// Composite keys are the parts run together, indices in plain decimal.
std::string Join(std::string_view a, int index, std::string_view b = {}) {
    std::string key(a);
    // No padding or separator is added, so the text that follows marks where the number ends:
    // "Character1Level" and "Character11Level" stay distinct.
    key += std::to_string(index);
    key += b;
    return key;
}

// These names become part of saved keys, so renaming one here would orphan the stored stats. A
// value outside the enum yields an empty name.
std::string_view StatName(Stat stat) {
    switch (stat) {
        case Stat::HP: return "HP";
        case Stat::Attack: return "Attack";
        case Stat::Defense: return "Defense";
        case Stat::Skill: return "Skill";
    }
    return {};
}

std::string ExtraStatName(Stat stat) { return "Extra" + std::string(StatName(stat)); }

std::string_view KindName(EquipmentKind kind) { return kind == EquipmentKind::Inventory ? "Inventory" : "Rune"; }

std::string_view SlotFieldName(SlotField field) {
    switch (field) {
        case SlotField::Owned: return "Owned";
        case SlotField::Unlock: return "Unlock";
        case SlotField::Value: return "Value";
        case SlotField::ExtraValue: return "ExtraValue";
        case SlotField::Level: return "Level";
        case SlotField::Rank: return "Rank";
    }
    return {};
}

// Gives the tail shared by character and enemy slots, such as "Inventory2Value".
std::string Slot(EquipmentKind kind, int idItem, SlotField field) {
    return Join(KindName(kind), idItem, SlotFieldName(field));
}

// Stage 5 of chapter 2 with enemy 5 gives "Chapter2Stage5Enemy5" followed by the field.
std::string Enemy(std::string_view name, int idEnemy, std::string_view field) {
    return std::string(name) + Join("Enemy", idEnemy, field);
}

// The position in this list is the control's index, so reordering it would attach saved positions
// to other controls.
constexpr std::string_view kLayoutControlNames[kLayoutControlCount] = {
    "Fire", "Reload", "Run", "Aim", "Jump", "MoveBack", "MoveForward", "Attack2", "Teleport", "MainSkill"};

}  // namespace

// Requires control in 0 to 9. LayoutSlot::Default, control 5 and Axis::Y give "DefaultMoveBackY".
std::string ControlPosition(LayoutSlot slot, int control, Axis axis) {
    std::string key(slot == LayoutSlot::Current ? "Current" : "Default");
    key += kLayoutControlNames[control];
    key += axis == Axis::X ? "X" : "Y";
    return key;
}

std::string CharacterIsOwned(int idCharacter) { return Join("CharacterIsOwned", idCharacter); }
std::string CharacterIsMustBuy(int idCharacter) { return Join("CharacterIsMustBuy", idCharacter); }
std::string TimeIDTry(int idCharacter) { return Join("TimeIDTry", idCharacter); }
std::string CharacterLevel(int idCharacter) { return Join("Character", idCharacter, "Level"); }
std::string CharacterExp(int idCharacter) { return Join("Character", idCharacter, "Exp"); }
std::string CharacterStat(int idCharacter, Stat stat) { return Join("Character", idCharacter, StatName(stat)); }

std::string CharacterExtraStat(int idCharacter, Stat stat) {
    // The temporary name lives until the full expression ends, and Join has copied it by then.
    return Join("Character", idCharacter, ExtraStatName(stat));
}

std::string CharacterSlot(int idCharacter, EquipmentKind kind, int idItem, SlotField field) {
    return Join("Character", idCharacter, Slot(kind, idItem, field));
}

std::string CampaignRosterName(int idChapter, int idStage) {
    return Join("Chapter", idChapter, Join("Stage", idStage));
}

// Holds no character id, so all characters share one set of league enemies and a new generation
// writes over the same keys.
std::string LeagueRosterName(int idRound) { return Join("League", idRound); }
std::string EnemyIDCharacter(std::string_view name, int idEnemy) { return Enemy(name, idEnemy, "IDCharacter"); }
std::string EnemyLevel(std::string_view name, int idEnemy) { return Enemy(name, idEnemy, "Level"); }
std::string EnemyStat(std::string_view name, int idEnemy, Stat stat) { return Enemy(name, idEnemy, StatName(stat)); }

std::string EnemyExtraStat(std::string_view name, int idEnemy, Stat stat) {
    return Enemy(name, idEnemy, ExtraStatName(stat));
}

std::string EnemySlot(std::string_view name, int idEnemy, EquipmentKind kind, int idItem, SlotField field) {
    return Enemy(name, idEnemy, Slot(kind, idItem, field));
}

// Ends up as "Chapter2Stage5Clear", which cannot meet the chapter's own "Chapter2Clear".
std::string ClearStage(int idChapter, int idStage) { return CampaignRosterName(idChapter, idStage) + "Clear"; }
std::string ClearChapter(int idChapter) { return Join("Chapter", idChapter, "Clear"); }

std::string ClearRound(int idCharacter, int idRound) {
    return Join("Character", idCharacter, Join("RoundOfLeague", idRound, "Clear"));
}

std::string Reward(int id) { return Join("Reward", id); }

}  // namespace game::keys
