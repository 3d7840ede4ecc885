#include "game/GameplayFixture.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <sstream>

using game::GameManager;
using game::Player;

class MatchLoopTest : public GameplayFixture {
protected:
    // The marks of a side's round-win pips, first and second, and those a score shows.
    static std::pair<bool, bool> MarksShown(const engine::Transform& pips) {
        return {pips.GetChild(0)->GetChild(0)->gameObject().activeSelf(),
                pips.GetChild(1)->GetChild(0)->gameObject().activeSelf()};
    }
    static std::pair<bool, bool> Marks(int score) { return {score > 0, score > 1}; }

    void StartRound(int score1, int score2) {
        Training();
        prefs().SetInt("Score1", score1);
        prefs().SetInt("Score2", score2);
        LoadGameplay();
        PlayOpening();
    }
    static glm::vec2 BarPosition(const engine::GameObject& letterbox, int index) {
        return letterbox.transform().GetChild(index)->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

// What a knock-out leads to, by the score before it and who is down.
TEST_F(MatchLoopTest, AKnockOutIsBookedOnceAndDecidesWhatFollows) {
    enum class Next { NextRound, Won, Lost };
    struct Case {
        int score1, score2;
        bool personDown, opponentDown;
        int booked1, booked2;
        Next next;
    };
    for (const Case& c : {Case{0, 0, false, true, 1, 0, Next::NextRound}, Case{1, 0, true, false, 1, 1, Next::NextRound},
                          Case{1, 0, false, true, 2, 0, Next::Won}, Case{1, 1, true, false, 1, 2, Next::Lost},
                          Case{1, 1, true, true, 2, 2, Next::Lost}, Case{0, 1, true, true, 1, 2, Next::Lost}}) {
        SCOPED_TRACE(std::to_string(c.score1) + "-" + std::to_string(c.score2) + (c.personDown ? " person down" : "") +
                     (c.opponentDown ? " opponent down" : ""));
        StartRound(c.score1, c.score2);
        const int ratedBefore = prefs().GetInt("CountRateGame");
        const engine::WeakRef<GameManager> round = GameManager::Instance;  // empty once the scene reloads
        match().player->isDeath = c.personDown;
        match().enemy->isDeath = c.opponentDown;

        // Booked at once, and once: the HUD away, the letterbox back.
        Frame(2);
        EXPECT_TRUE(match().isEndGame);
        EXPECT_EQ(prefs().GetInt("Score1"), c.booked1);
        EXPECT_EQ(prefs().GetInt("Score2"), c.booked2);
        EXPECT_EQ(prefs().GetInt("CountRateGame"), ratedBefore + 1);
        EXPECT_FALSE(match().parentCanvas->activeSelf());
        EXPECT_TRUE(match().cinematicEffect->activeSelf());
        EXPECT_EQ(BarPosition(*match().cinematicEffect, 0), glm::vec2(0.0f, -22.5f));
        EXPECT_EQ(BarPosition(*match().cinematicEffect, 1), glm::vec2(0.0f, 22.5f));

        // Two game seconds after the knock-out, to the frame, the round ends: the fade to
        // the next round starts or the result panel opens.
        const auto decided = [this] {
            return match().bgTranstation->gameObject().activeSelf() || match().popupEndGame->gameObject().activeSelf();
        };
        ASSERT_TRUE(RunUntil(decided, 400));
        EXPECT_GE(match().timeEndGame, 2.0f);
        EXPECT_LT(match().timeEndGame, 2.0f + 1.25f / 120.0f + 1e-4f);
        EXPECT_EQ(prefs().GetInt("Score1"), c.booked1);
        EXPECT_EQ(prefs().GetInt("Score2"), c.booked2);
        EXPECT_EQ(prefs().GetInt("CountRateGame"), ratedBefore + 1);
        EXPECT_EQ(MarksShown(*match().listScorePlayer), Marks(c.booked1));
        EXPECT_EQ(MarksShown(*match().listScoreEnemy), Marks(c.booked2));

        if (c.next == Next::NextRound) {
            // The two-second fade, then the reload.
            EXPECT_FALSE(match().popupEndGame->gameObject().activeSelf());
            Frame(185);
            ASSERT_TRUE(round) << "still fading";
            ASSERT_TRUE(RunUntil([&] { return !round; }, 15));
            ASSERT_NE(GameManager::Instance, nullptr);
            Frame();
            EXPECT_EQ(match().player->score, c.booked1);
            EXPECT_EQ(match().enemy->score, c.booked2);
            EXPECT_TRUE(match().isOpening);
        } else {
            EXPECT_TRUE(match().popupEndGame->gameObject().activeSelf());
            EXPECT_EQ(match().isWin, c.next == Next::Won);
            EXPECT_EQ(match().winBanner->activeSelf(), c.next == Next::Won);
            EXPECT_EQ(match().loseBanner->activeSelf(), c.next == Next::Lost);
            // The match ends once: nothing opens the panel again.
            match().popupEndGame->gameObject().SetActive(false);
            Frame(60);
            EXPECT_FALSE(match().popupEndGame->gameObject().activeSelf());
            EXPECT_TRUE(round);
        }
    }
}

TEST_F(MatchLoopTest, TheSurvivorFreezesWhenItsOpponentIsDown) {
    StartRound(0, 0);
    EXPECT_FALSE(match().player->isDisableAll);
    match().enemy->isDeath = true;
    Frame();
    EXPECT_TRUE(match().player->isDisableAll);
}

// A pause stops game time, so the wait after a knock-out stands still until the pause
// panel is closed; closing it resumes at the match's time scale.
TEST_F(MatchLoopTest, APauseHoldsTheWaitAfterAKnockOut) {
    StartRound(0, 0);
    const engine::WeakRef<GameManager> round = GameManager::Instance;  // empty once the scene reloads
    match().enemy->isDeath = true;
    Frame(60);
    match().PanelSetting();
    EXPECT_TRUE(match().popupPauseGame->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const float waited = match().timeEndGame;
    EXPECT_GT(waited, 0.0f);

    Frame(1200);
    EXPECT_FLOAT_EQ(match().timeEndGame, waited);
    EXPECT_TRUE(round);

    std::ostringstream log;
    engine::ScriptRunner runner(engine::Script::Parse("click \"Canvas/PopupPauseGame/Panel/ResumeButton\"\n"
                                                      "expect active \"Canvas/PopupPauseGame\" false\n"),
                                log);
    engine.AddSystem(runner);
    ASSERT_TRUE(RunUntil([&] { return runner.finished(); }, 120)) << log.str();
    engine.RemoveSystem(runner);
    EXPECT_EQ(runner.exitCode(), 0) << log.str();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.25f);
    EXPECT_TRUE(RunUntil([&] { return !round; }, 1200));
}

// The pause control of the HUD, as a person uses it during a fight.
TEST_F(MatchLoopTest, ThePauseControlStopsTheFight) {
    StartRound(0, 0);
    std::ostringstream log;
    engine::ScriptRunner runner(engine::Script::Parse("click \"Canvas/HUD/PauseButton\"\n"
                                                      "expect active \"Canvas/PopupPauseGame\" true\n"
                                                      "wait frames 30\n"
                                                      "expect active \"Canvas/PopupPauseGame\" true\n"),
                                log);
    engine.AddSystem(runner);
    ASSERT_TRUE(RunUntil([&] { return runner.finished(); }, 240)) << log.str();
    engine.RemoveSystem(runner);
    EXPECT_EQ(runner.exitCode(), 0) << log.str();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}
