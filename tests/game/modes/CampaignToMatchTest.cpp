#include "game/modes/ModePageFixture.h"

#include "engine/automation/ScriptRunner.h"

#include <sstream>
#include <string>

namespace {

class CampaignToMatchTest : public ModePageFixture {};

// As a person plays it, through the automation driver: campaign, chapter 1, its first
// stage, PLAY. The match is fought against that stage's stored enemy, and the HUD shows the
// enemy's stored character, level and combat power.
TEST_F(CampaignToMatchTest, TheFirstStageIsFoughtAgainstItsStoredEnemy) {
    prefs().SetString("FirstPlayername", "OK");
    LoadMenu();
    // The person differs from the enemy in character, level and CP, and the enemy's own
    // character has a level of its own, so the HUD cannot show one for another.
    database().SetLevel(0, 5);
    database().SetHP(0, database().ReturnHP(0) + 111);
    database().SetLevel(database().ReturnIDCharacterEnemy("Chapter0Stage0", 0), 4);
    const int character = database().ReturnIDCharacterEnemy("Chapter0Stage0", 0);
    const int level = database().ReturnLevelEnemy("Chapter0Stage0", 0);
    const int cp = database().ReturnCPEnemy("Chapter0Stage0", 0);
    const std::string name = "CHARACTER #" + std::to_string(character + 1);
    const std::string hud = "Canvas/HUD/EnemySide/";

    std::ostringstream log;
    engine::ScriptRunner runner(
        engine::Script::Parse("wait seconds 1.2\n"
                              "click \"Canvas/HomePage/Modes/CampaignButton\"\n"
                              "click \"Canvas/HomePage/Modes/ConfirmButton\"\n"
                              "wait until active \"Canvas/CampaignPage\"\n"
                              "click \"Canvas/CampaignPage/Content/List/Chapter1\"\n"
                              "expect text \"Canvas/CampaignPage/Content/Main/StageText\" \"STAGE 1\"\n"
                              "expect text \"Canvas/CampaignPage/Content/Main/EnemyCard/Name\" \"" + name + "\"\n"
                              "click \"Canvas/CampaignPage/PlayButton\"\n"
                              "wait until active \"Canvas/HUD\" 20\n"
                              "expect pref str TypeGame Campaign\n"
                              "expect pref int CurrentChapter 0\n"
                              "expect pref int CurrentStage 0\n"
                              "expect text \"" + hud + "Name\" \"" + name + "\"\n"
                              "expect text \"" + hud + "Level/LevelText\" \"LV." + std::to_string(level + 1) + "\"\n"
                              "expect text \"" + hud + "CombatPower/CpText\" \"" + std::to_string(cp) + " CP\"\n"),
        log);
    engine.AddSystem(runner);
    ASSERT_TRUE(RunUntil([&] { return runner.finished(); }, 4000)) << log.str();
    engine.RemoveSystem(runner);
    EXPECT_EQ(runner.exitCode(), 0) << log.str();
    ASSERT_NE(game::GameManager::Instance, nullptr);
    EXPECT_EQ(match().enemy->idCharacter, character);
    EXPECT_EQ(match().enemy->cp, cp);
}

}  // namespace
