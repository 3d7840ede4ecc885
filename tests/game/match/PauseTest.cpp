#include "game/GameplayFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

using game::GameManager;

class PauseTest : public GameplayFixture {
protected:
    void StartRound(int score1 = 0, int score2 = 0) {
        // The pause panel offers the main menu once a scene of that name exists.
        if (!engine.scenes().IsRegistered("MainMenu")) engine.scenes().Register("MainMenu", [](engine::Scene&) {});
        Training();
        prefs().SetInt("Score1", score1);
        prefs().SetInt("Score2", score2);
        LoadGameplay();
        PlayOpening();
    }
    void TapKey(engine::Key key) {
        input.SimulateKeyDown(key);
        Frame();
        input.SimulateKeyUp(key);
        Frame();
    }
    bool Paused() { return match().popupPauseGame->activeSelf(); }
};

// Escape pauses and, pressed again, resumes: at the match's pace of 1.25, and the press that
// closes the panel does not open it again.
TEST_F(PauseTest, EscapeOpensAndClosesThePauseAndResumingKeepsTheMatchsPace) {
    StartRound();
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 1.25f);
    TapKey(engine::Key::Escape);
    EXPECT_TRUE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const glm::vec3 standing = match().player->transform().position();
    input.SimulateKeyDown(engine::Key::D);  // walking keys do nothing while paused
    Frame(60);
    input.SimulateKeyUp(engine::Key::D);
    Frame();
    EXPECT_TRUE(Paused());
    EXPECT_EQ(match().player->transform().position(), standing);

    TapKey(engine::Key::Escape);
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.25f);
    Frame(30);
    EXPECT_FALSE(Paused());
    TapKey(engine::Key::Escape);
    EXPECT_TRUE(Paused()) << "and pauses again";
}

// The window losing its focus pauses the round; coming back leaves the panel up for the
// person to resume. Once the round is decided there is nothing to pause.
TEST_F(PauseTest, LosingTheFocusPausesUntilTheKnockOut) {
    StartRound();
    engine.SetPaused(true);
    Frame();
    EXPECT_TRUE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    engine.SetPaused(false);
    Frame(10);
    EXPECT_TRUE(Paused());
    Tap("Canvas/PopupPauseGame/Panel/ResumeButton");
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.25f);

    match().enemy->isDeath = true;
    Frame();
    engine.SetPaused(true);
    Frame();
    TapKey(engine::Key::Escape);
    EXPECT_FALSE(Paused());
    engine.SetPaused(false);
}

// Restart plays the match again from its first round; quit leaves for the main menu. Both
// fade out at the match's pace, not frozen by the pause they were chosen from.
TEST_F(PauseTest, RestartBeginsTheMatchAgainAndQuitGoesToTheMenu) {
    StartRound(1, 1);
    EXPECT_EQ(Find("Canvas/StatusOpening/RoundText").GetComponent<engine::Text>()->text(), "FINAL ROUND");
    const engine::WeakRef<GameManager> round = GameManager::Instance;
    match().PanelSetting();
    Tap("Canvas/PopupPauseGame/Panel/RestartButton");
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.25f);
    EXPECT_TRUE(match().player->isDisableAll) << "the fighters stand still while the screen fades";
    EXPECT_EQ(prefs().GetInt("Score1"), 0);
    EXPECT_EQ(prefs().GetInt("Score2"), 0);
    ASSERT_TRUE(RunUntil([&] { return !round; }, 240));
    Frame();
    EXPECT_EQ(Find("Canvas/StatusOpening/RoundText").GetComponent<engine::Text>()->text(), "ROUND 1");

    PlayOpening();
    match().PanelSetting();
    Tap("Canvas/PopupPauseGame/Panel/QuitButton");
    ASSERT_TRUE(RunUntil([&] { return engine.scenes().activeScene()->name() == "MainMenu"; }, 240));
}
