#include "game/content/fighters/FighterTemplate.h"

#include "game/content/StatTables.h"
#include "game/content/fighters/FighterLook.h"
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

// Heavier builds walk and jump a little less; the acrobat the most. Jumps leave the
// ground at 6.4 to 7.8 m/s (about 2.1 to 3.1 m high) and travel 3 to 4 m/s sideways.
constexpr std::array<Movement, kFighterCount> kMovement{{
    {9.0f, 4.5f, 700.0f, 350.0f},   // Striker
    {7.5f, 3.5f, 640.0f, 300.0f},   // Brawler
    {8.0f, 4.5f, 700.0f, 330.0f},   // Caster
    {8.5f, 4.5f, 720.0f, 350.0f},   // Mystic
    {10.0f, 5.5f, 780.0f, 400.0f},  // Acrobat
    {7.0f, 3.5f, 640.0f, 300.0f},   // Knight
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
