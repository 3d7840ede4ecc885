#include "game/GameplayFixture.h"

#include "engine/automation/ScriptRunner.h"

#include <functional>
#include <sstream>
#include <string>

// A campaign match as a person plays it, through the automation driver: the stage chosen,
// two rounds won with the punch key, the result panel read and left, and the profile checked.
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
    // The person mashes punch, a tap every 15 frames, until `done`: the jabs walk it in on
    // the standing opponent and whatever lands chains on.
    void PunchUntil(const std::function<bool()>& done) {
        for (int tap = 0; tap < 800 && !done(); ++tap) RunScript("key tap H\nwait frames 14\n");
        ASSERT_TRUE(done()) << "no knock-out after 800 punches";
    }
};

// A first start in the menu (2500 gold) and a character with 40 experience from earlier
// matches, then chapter 1, stage 1 as the campaign page writes it: a level-0 opponent,
// worth 25 experience and 50 gold, beaten twice by punches alone. The character reaches
// level 1 with 15 of the next 165, and the menu shows the gold on the way back.
TEST_F(CampaignEndToEndTest, AWonCampaignMatchPaysAndClearsItsStage) {
    RunScript(R"(scene MainMenu
wait until active "Canvas/HomePage" 5
wait frames 2
expect text "Canvas/TopBar/Gold/Amount" "2500"
pref str TypeGame Campaign
pref int CurrentChapter 0
pref int CurrentStage 0
pref int CurrentCharacter 0
pref int Character0Exp 40
scene Gameplay
wait until active "Canvas/HUD" 30
expect text "Canvas/StatusOpening/RoundText" "ROUND 1"
)");
    PunchUntil([this] { return prefs().GetInt("Score1") == 1; });
    RunScript(R"(wait until active "Canvas/HUD" 30
expect text "Canvas/StatusOpening/RoundText" "ROUND 2"
expect pref int Score2 0
)");
    PunchUntil([this] { return prefs().GetInt("Score1") == 2; });
    RunScript(R"(wait until active "Canvas/PopupEndGame" 30
expect active "Canvas/PopupEndGame/Panel/Banner/WinBanner" true
expect text "Canvas/PopupEndGame/Panel/Outcome" "CHAPTER 1 · STAGE 1 CLEARED"
expect pref int Money 2550
expect pref int Character0Level 1
expect pref int Character0Exp 15
expect pref str Chapter0Stage0Clear OK
expect text "Canvas/PopupEndGame/Panel/Rewards/Gold/Amount" "50"
expect text "Canvas/PopupEndGame/Panel/Rewards/Exp/Amount" "25"
wait seconds 5
expect text "Canvas/PopupEndGame/Panel/Card/LevelUp/NextLevelText" "LV.2"
expect text "Canvas/PopupEndGame/Panel/Card/ExpText" "15/165"
click "Canvas/PopupEndGame/Panel/ReturnHomeButton"
wait until active "Canvas/HomePage" 5
wait frames 2
expect text "Canvas/TopBar/Gold/Amount" "2550"
expect pref int Money 2550
expect pref int Character0Exp 15
expect pref str Chapter0Stage0Clear OK
expect pref int Score1 0
)");
}
