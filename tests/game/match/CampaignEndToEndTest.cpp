#include "game/GameplayFixture.h"

#include "engine/automation/ScriptRunner.h"

#include <sstream>
#include <string>

// A campaign match as a person plays it, through the automation driver: the stage chosen,
// two rounds won, the result panel read and left, and the profile checked.
class CampaignEndToEndTest : public GameplayFixture {
protected:
    void RunScript(const std::string& text) {
        std::ostringstream log;
        engine::ScriptRunner runner(engine::Script::Parse(text), log);
        engine.AddSystem(runner);
        const bool finished = RunUntil([&] { return runner.finished(); }, 6000);
        engine.RemoveSystem(runner);
        ASSERT_TRUE(finished) << log.str();
        EXPECT_EQ(runner.exitCode(), 0) << log.str();
    }
    // The opponent goes down: the round's knock-out as the match loop books it.
    void KnockOutTheOpponent() {
        match().enemy->hp = 0;
        match().enemy->isDeath = true;
        Frame();
    }
};

// A first start in the menu (2500 gold), then chapter 1, stage 5 as the campaign page
// writes it: a level-4 opponent, worth 85 experience and 190 gold. Character 1 goes from
// level 0 to level 1 with 35 of the next 165, and the menu shows the gold on the way back.
TEST_F(CampaignEndToEndTest, AWonCampaignMatchPaysAndClearsItsStage) {
    RunScript(R"(scene MainMenu
wait until active "Canvas/HomePage" 5
wait frames 2
expect text "Canvas/TopBar/Gold/Amount" "2500"
pref str TypeGame Campaign
pref int CurrentChapter 0
pref int CurrentStage 4
pref int CurrentCharacter 0
scene Gameplay
wait until active "Canvas/HUD" 30
expect text "Canvas/StatusOpening/RoundText" "ROUND 1"
)");
    KnockOutTheOpponent();
    RunScript(R"(wait until active "Canvas/HUD" 30
expect text "Canvas/StatusOpening/RoundText" "ROUND 2"
expect pref int Score1 1
)");
    KnockOutTheOpponent();
    RunScript(R"(wait until active "Canvas/PopupEndGame" 30
expect active "Canvas/PopupEndGame/Panel/Banner/WinBanner" true
expect text "Canvas/PopupEndGame/Panel/Outcome" "CHAPTER 1 · STAGE 5 CLEARED"
expect pref int Money 2690
expect pref int Character0Level 1
expect pref int Character0Exp 35
expect pref str Chapter0Stage4Clear OK
expect text "Canvas/PopupEndGame/Panel/Rewards/Gold/Amount" "190"
expect text "Canvas/PopupEndGame/Panel/Rewards/Exp/Amount" "85"
wait seconds 5
expect text "Canvas/PopupEndGame/Panel/Card/LevelUp/NextLevelText" "LV.2"
expect text "Canvas/PopupEndGame/Panel/Card/ExpText" "35/165"
click "Canvas/PopupEndGame/Panel/ReturnHomeButton"
wait until active "Canvas/HomePage" 5
wait frames 2
expect text "Canvas/TopBar/Gold/Amount" "2690"
expect pref int Money 2690
expect pref int Character0Exp 35
expect pref str Chapter0Stage4Clear OK
expect pref int Score1 0
)");
}
