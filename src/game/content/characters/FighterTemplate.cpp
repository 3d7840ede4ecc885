/*
 * Fills a fighter's starting values from its character index: movement is copied from the
 * character content, and each stat is looked up by the character's grade in it.
 */
#include "game/content/characters/FighterTemplate.h"

#include "game/content/StatTables.h"
#include "game/profile/HandleDatabase.h"

namespace game {
namespace {

// The grade is the index into the ladder, so characters with equal grades in a stat start with
// equal values.
int StartStat(StatTables::Table ladder, Stat stat, int character) {
    return GameStatTables().Entry(ladder, static_cast<std::size_t>(HandleDatabase::ReturnGrade(stat, character)));
}

}  // namespace

FighterTemplate FighterTemplateValues(int character) {
    FighterTemplate values;
    // BuildFighterRig takes the rigidbody's mass from this same movement data.
    values.movement = CharacterOf(character).movement;
    // Ladder and Stat must name the same stat; a mismatched pair still compiles.
    values.maxHp = StartStat(&StatTables::listStartHP, Stat::HP, character);
    values.attack = StartStat(&StatTables::listStartAttack, Stat::Attack, character);
    values.defense = StartStat(&StatTables::listStartDefense, Stat::Defense, character);
    values.skill = StartStat(&StatTables::listStartSkill, Stat::Skill, character);
    return values;
}

}  // namespace game
