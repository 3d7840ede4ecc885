/*
 * Keeps a character's level, experience, base stats and extra stats in the preference store and
 * derives CP, rewards and starting values. Named accessors such as SetAttack forward to the
 * general ones, which build a key from the character and a Stat; no copy is held here, so every
 * read goes back to the store. Starting base stats come from a grade per character and stat that
 * picks an entry in a start table. Level-ups then add random growth on top, so running
 * SetStartProfile again discards that growth.
 */
#include "game/profile/HandleDatabase.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/profile/PrefKeys.h"
#include "game/profile/StoredNumbers.h"

#include <array>

namespace game {

namespace {

// Grades of each character's starting HP, Attack, Defense and Skill. Every row adds up to
// 8: the characters differ in the shape of their strength, not its size.
constexpr std::array<std::array<int, 4>, 6> kGrades{{
    {2, 2, 2, 2},
    {3, 1, 3, 1},
    {1, 2, 2, 3},
    {0, 3, 2, 3},
    {1, 3, 1, 3},
    {1, 2, 3, 2},
}};

// ReturnCP and SetStartProfile both loop over this list, so a stat left out would be missing from
// the sum and get no starting value.
constexpr std::array<Stat, 4> kStats{Stat::HP, Stat::Attack, Stat::Defense, Stat::Skill};

}  // namespace

int HandleDatabase::ReturnStat(int idCharacter, Stat stat) const {
    return Store().GetInt(keys::CharacterStat(idCharacter, stat));
}

// Stores the value as given, with no range check; code that adds to a stat has to saturate first,
// as ApplyLevelUpGrowth does.
void HandleDatabase::SetStat(int idCharacter, Stat stat, int value) {
    Store().SetInt(keys::CharacterStat(idCharacter, stat), value);
}

int HandleDatabase::ReturnExtraStat(int idCharacter, Stat stat) const {
    return Store().GetInt(keys::CharacterExtraStat(idCharacter, stat));
}

// Extra stats have their own keys, "Character2ExtraAttack" beside "Character2Attack", so changing
// one leaves the base stat untouched.
void HandleDatabase::SetExtraStat(int idCharacter, Stat stat, int value) {
    Store().SetInt(keys::CharacterExtraStat(idCharacter, stat), value);
}

int HandleDatabase::ReturnLevel(int idCharacter) const { return Store().GetInt(keys::CharacterLevel(idCharacter)); }
void HandleDatabase::SetLevel(int idCharacter, int value) { Store().SetInt(keys::CharacterLevel(idCharacter), value); }
int HandleDatabase::ReturnCurrentExp(int idCharacter) const { return Store().GetInt(keys::CharacterExp(idCharacter)); }

void HandleDatabase::SetCurrentExp(int idCharacter, int value) {
    Store().SetInt(keys::CharacterExp(idCharacter), value);
}

int HandleDatabase::ReturnHP(int idCharacter) const { return ReturnStat(idCharacter, Stat::HP); }
void HandleDatabase::SetHP(int idCharacter, int value) { SetStat(idCharacter, Stat::HP, value); }
int HandleDatabase::ReturnAttack(int idCharacter) const { return ReturnStat(idCharacter, Stat::Attack); }
void HandleDatabase::SetAttack(int idCharacter, int value) { SetStat(idCharacter, Stat::Attack, value); }
int HandleDatabase::ReturnDefense(int idCharacter) const { return ReturnStat(idCharacter, Stat::Defense); }
void HandleDatabase::SetDefense(int idCharacter, int value) { SetStat(idCharacter, Stat::Defense, value); }
int HandleDatabase::ReturnSkill(int idCharacter) const { return ReturnStat(idCharacter, Stat::Skill); }
void HandleDatabase::SetSkill(int idCharacter, int value) { SetStat(idCharacter, Stat::Skill, value); }

int HandleDatabase::ReturnExtraHP(int idCharacter) const { return ReturnExtraStat(idCharacter, Stat::HP); }
void HandleDatabase::SetExtraHP(int idCharacter, int value) { SetExtraStat(idCharacter, Stat::HP, value); }

int HandleDatabase::ReturnExtraAttack(int idCharacter) const { return ReturnExtraStat(idCharacter, Stat::Attack); }
void HandleDatabase::SetExtraAttack(int idCharacter, int value) { SetExtraStat(idCharacter, Stat::Attack, value); }

int HandleDatabase::ReturnExtraDefense(int idCharacter) const { return ReturnExtraStat(idCharacter, Stat::Defense); }
void HandleDatabase::SetExtraDefense(int idCharacter, int value) { SetExtraStat(idCharacter, Stat::Defense, value); }

int HandleDatabase::ReturnExtraSkill(int idCharacter) const { return ReturnExtraStat(idCharacter, Stat::Skill); }
void HandleDatabase::SetExtraSkill(int idCharacter, int value) { SetExtraStat(idCharacter, Stat::Skill, value); }

int HandleDatabase::ReturnCP(int idCharacter) const {
    std::int64_t cp = 0;
    // Widened before the addition: eight stored ints near the top of their range would overflow an
    // int, while 64 bits hold the full sum for the clamp below.
    for (Stat stat : kStats) cp += std::int64_t{ReturnStat(idCharacter, stat)} + ReturnExtraStat(idCharacter, stat);
    return ClampToInt(cp);
}

// Linear in the level: 0 gives 50 and 3 gives 395. The multiplication runs in 64 bits, so a huge
// stored level ends at the int limit.
int HandleDatabase::ReturnMaxExpByLevel(int level) { return ClampToInt(115 * std::int64_t{level} + 50); }
// Level 3 gives 15 * 3 + 25 = 70.
int HandleDatabase::ReturnExpReceive(int level) { return ClampToInt(15 * std::int64_t{level} + 25); }
// Level 3 gives 35 * 3 + 50 = 155.
int HandleDatabase::ReturnGoldReceive(int level) { return ClampToInt(35 * std::int64_t{level} + 50); }

// The column is the numeric value of Stat, so the table depends on the enum's order: character 3
// with Skill reads 3. A negative id turns into a huge index in the cast and throws
// std::out_of_range as well.
int HandleDatabase::ReturnGrade(Stat stat, int idCharacter) {
    // at(): a character outside 0 to 5 is refused instead of reading another row.
    return kGrades.at(static_cast<std::size_t>(idCharacter)).at(static_cast<std::size_t>(stat));
}

// Names the table to read rather than a value; the caller passes it to Entry together with the
// grade.
StatTables::Table HandleDatabase::StartLadder(Stat stat) {
    switch (stat) {
        case Stat::HP: return &StatTables::listStartHP;
        case Stat::Attack: return &StatTables::listStartAttack;
        case Stat::Defense: return &StatTables::listStartDefense;
        case Stat::Skill: return &StatTables::listStartSkill;
    }
    // Reached only if stat holds a number outside the four enumerators.
    return &StatTables::listStartHP;
}

// Leaves level, experience and extra stats alone. An id outside 0 to 5 throws in ReturnGrade
// before the first SetStat, so no stat is changed.
void HandleDatabase::SetStartProfile(int idCharacter) {
    for (Stat stat : kStats)
        SetStat(idCharacter, stat,
                statTables.Entry(StartLadder(stat), static_cast<std::size_t>(ReturnGrade(stat, idCharacter))));
    for (int idItem = 0; idItem < 4; ++idItem) {
        // Slots 0 and 1 start open. Slots 2 and 3 are passed the empty "no" value explicitly
        // instead of being skipped.
        const std::string_view open = idItem < 2 ? values::OK : std::string_view{};
        SetUnlockInventory(idCharacter, idItem, open);
        SetUnlockRune(idCharacter, idItem, open);
    }
}

// Raises the base stats only; level and experience are left to the caller. Attack, Defense and
// Skill draw separately from the same pair, so they can grow by different amounts.
StatGrowth HandleDatabase::ApplyLevelUpGrowth(int idCharacter) {
    StatGrowth growth;
    growth.hp = DrawFromPair(&StatTables::listExtraCharacterHP, true);
    growth.attack = DrawFromPair(&StatTables::listExtraCharacterNotHP, true);
    growth.defense = DrawFromPair(&StatTables::listExtraCharacterNotHP, true);
    growth.skill = DrawFromPair(&StatTables::listExtraCharacterNotHP, true);
    // The returned growth is the amount drawn; a stat already near the int limit may rise by less.
    SetHP(idCharacter, SaturatingAdd(ReturnHP(idCharacter), growth.hp));
    SetAttack(idCharacter, SaturatingAdd(ReturnAttack(idCharacter), growth.attack));
    SetDefense(idCharacter, SaturatingAdd(ReturnDefense(idCharacter), growth.defense));
    SetSkill(idCharacter, SaturatingAdd(ReturnSkill(idCharacter), growth.skill));
    return growth;
}

}  // namespace game
