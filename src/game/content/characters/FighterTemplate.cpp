#include "game/content/characters/FighterTemplate.h"

#include "game/content/StatTables.h"
#include "game/content/characters/FighterLook.h"
#include "game/profile/HandleDatabase.h"

#include <array>
#include <stdexcept>
#include <string>

namespace game {
namespace {

struct Movement {
    float forward;
    float back;
    float jumpUp;
    float jumpSideways;
};

// Heavier builds walk and jump a little less; the acrobat the most. The jump values are the
// push of the take-off step (a take-off speed of value / 100 m/s at 2 kg): jumps rise
// 2.8 to 3.2 m, one and a half to two body heights, and land about 1 s (real time) later,
// carrying 3.4 to 4.2 m/s along the line, far enough to pass over an opponent.
constexpr std::array<Movement, kFighterCount> kMovement{{
    {9.0f, 4.5f, 950.0f, 380.0f},    // Striker
    {7.5f, 3.5f, 930.0f, 340.0f},    // Brawler
    {8.0f, 4.5f, 960.0f, 360.0f},    // Caster
    {8.5f, 4.5f, 960.0f, 380.0f},    // Mystic
    {10.0f, 5.5f, 1000.0f, 420.0f},  // Acrobat
    {7.0f, 3.5f, 930.0f, 340.0f},    // Knight
}};

int StartStat(StatTables::Table ladder, Stat stat, int character) {
    return GameStatTables().Entry(ladder, static_cast<std::size_t>(HandleDatabase::ReturnGrade(stat, character)));
}

}  // namespace

FighterTemplate FighterTemplateValues(int character) {
    if (character < 0 || character >= kFighterCount)
        throw std::out_of_range("no fighter template for character " + std::to_string(character) + " (0 to " +
                                std::to_string(kFighterCount - 1) + ")");
    const Movement& movement = kMovement[static_cast<std::size_t>(character)];
    FighterTemplate values;
    values.speedMoveForward = movement.forward;
    values.speedMoveBack = movement.back;
    values.speedJumpUp = movement.jumpUp;
    values.speedJumpFB = movement.jumpSideways;
    values.idEnergyEffect = character;
    values.maxHp = StartStat(&StatTables::listStartHP, Stat::HP, character);
    values.attack = StartStat(&StatTables::listStartAttack, Stat::Attack, character);
    values.defense = StartStat(&StatTables::listStartDefense, Stat::Defense, character);
    values.skill = StartStat(&StatTables::listStartSkill, Stat::Skill, character);
    return values;
}

}  // namespace game
