/*
 * Pins the exact text of the preference keys built in game::keys. One table pairs each call with
 * the literal it must return, and one loop compares the two sides. The expected side is spelled
 * out in full because values saved under one spelling are not found under another, so a changed
 * word, order or index has to show here.
 */
#include "game/profile/PrefKeys.h"

#include <gtest/gtest.h>

#include <utility>

using game::EquipmentKind;
using game::Stat;
using game::keys::SlotField;
namespace keys = game::keys;

// The key names are the save format; every builder is checked against the exact text.
TEST(PrefKeys, CompositeKeysAreThePartsRunTogether) {
    // Parts are joined without a separator, and an index directly follows the word it counts:
    // character 2, Inventory slot 3 and ExtraValue give Character2Inventory3ExtraValue. The enemy
    // builders take a finished roster name as their prefix and then add their own index, which is
    // why Chapter4Stage7 with enemy 7 carries the 7 twice.
    const std::pair<std::string, std::string> cases[] = {
        {keys::CharacterIsOwned(0), "CharacterIsOwned0"},
        {keys::CharacterIsMustBuy(5), "CharacterIsMustBuy5"},
        {keys::TimeIDTry(12), "TimeIDTry12"},
        {keys::CharacterLevel(3), "Character3Level"},
        {keys::CharacterExp(3), "Character3Exp"},
        {keys::CharacterStat(1, Stat::Defense), "Character1Defense"},
        {keys::CharacterExtraStat(1, Stat::HP), "Character1ExtraHP"},
        {keys::CharacterSlot(2, EquipmentKind::Inventory, 3, SlotField::ExtraValue), "Character2Inventory3ExtraValue"},
        {keys::CharacterSlot(0, EquipmentKind::Rune, 1, SlotField::Unlock), "Character0Rune1Unlock"},
        {keys::CampaignRosterName(4, 7), "Chapter4Stage7"},
        {keys::LeagueRosterName(5), "League5"},
        {keys::EnemyIDCharacter("Chapter4Stage7", 7), "Chapter4Stage7Enemy7IDCharacter"},
        {keys::EnemyLevel("League5", 5), "League5Enemy5Level"},
        {keys::EnemyStat("League0", 0, Stat::Skill), "League0Enemy0Skill"},
        {keys::EnemyExtraStat("League0", 0, Stat::Attack), "League0Enemy0ExtraAttack"},
        {keys::EnemySlot("Chapter0Stage9", 9, EquipmentKind::Rune, 2, SlotField::Owned), "Chapter0Stage9Enemy9Rune2Owned"},
        {keys::EnemySlot("League1", 1, EquipmentKind::Inventory, 0, SlotField::Rank), "League1Enemy1Inventory0Rank"},
        {keys::ClearStage(2, 4), "Chapter2Stage4Clear"},
        {keys::ClearChapter(2), "Chapter2Clear"},
        {keys::ClearRound(3, 5), "Character3RoundOfLeague5Clear"},
        {keys::Reward(10), "Reward10"},
        {keys::ControlPosition(keys::LayoutSlot::Current, 4, keys::Axis::X), "CurrentJumpX"},
        {keys::ControlPosition(keys::LayoutSlot::Default, 0, keys::Axis::Y), "DefaultFireY"},
        {keys::ControlPosition(keys::LayoutSlot::Current, 3, keys::Axis::Y), "CurrentAimY"},
        {keys::ControlPosition(keys::LayoutSlot::Default, 9, keys::Axis::X), "DefaultMainSkillX"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each key that differs.
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}
