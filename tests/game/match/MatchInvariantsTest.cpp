/*
 * Plays a training match and asks a checker, after each frame or right after a deliberate break,
 * whether the match keeps its rules. An empty answer means nothing is broken. The checker lasts
 * for the whole test, so the time it has counted carries over from one run of frames to the next.
 */
#include "game/GameplayFixture.h"

#include "engine/core/Time.h"
#include "game/match/MatchInvariants.h"

#include <functional>

using game::GameManager;

class MatchInvariantsTest : public GameplayFixture {
protected:
    void SetUp() override {
        Training();
        LoadGameplay();
        PlayOpening();
    }
    // Runs `seconds` of frames checking after each; the first complaint, if any.
    std::string CheckFor(double seconds) {
        // 120 frames make a second whatever the time scale: 4.9 gives 588 frames even in slow
        // motion.
        for (int frame = 0; frame < static_cast<int>(seconds * 120.0); ++frame) {
            Frame();
            if (std::string broken = invariants.Check(); !broken.empty()) return broken;
        }
        return {};
    }
    game::MatchInvariants invariants;
};

TEST_F(MatchInvariantsTest, AnOrdinaryRoundBreaksNothing) { EXPECT_EQ(CheckFor(3.0), ""); }

TEST_F(MatchInvariantsTest, EachBrokenRuleIsNamed) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> breakIt;
        std::string complaint;
    };
    const Case cases[] = {
        {"HP above the maximum", [](GameManager& m) { m.enemy->hp = m.enemy->maxHp + 1; }, "the opponent's fighter has 201 HP of 200"},
        {"HP below 0", [](GameManager& m) { m.player->hp = -1; }, "the person's fighter has -1 HP of 200"},
        {"past the left wall", [](GameManager& m) { m.player->transform().SetPosition({0.0f, 0.0f, -19.5f}); },
         "the person's fighter is at z -19.5, outside the walls at -19 and 19"},
        {"off the screen", [](GameManager& m) { m.enemy->transform().SetPosition({0.0f, 12.0f, 3.5f}); },
         "the opponent's fighter is off the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh match for each case, or the previous break could be the one reported.
        Training();
        LoadGameplay();
        PlayOpening();
        c.breakIt(match());
        // No frame runs in between, so the match cannot correct the broken value first.
        EXPECT_EQ(invariants.Check().rfind(c.complaint, 0), 0u) << invariants.Check();
    }
}

TEST_F(MatchInvariantsTest, GameTimeMayRunSlowOnlyForAWhileButMayStayPaused) {
    engine::Time::SetTimeScale(0.05f);
    EXPECT_EQ(CheckFor(4.9), "") << "a slow motion is no fault";
    // 24 more frames bring the slow stretch to 5.1 seconds, past the limit.
    EXPECT_EQ(CheckFor(0.2).rfind("game time has run at 0.05 for 5", 0), 0u);

    engine::Time::SetTimeScale(1.0f);  // the pace the pause panel resumes at
    EXPECT_EQ(CheckFor(6.0), "");
    match().PanelSetting();
    EXPECT_EQ(CheckFor(20.0), "") << "paused as long as the panel is open";
    // Hiding the panel directly leaves the time scale at 0; the 20 paused seconds before it do not
    // count.
    match().popupPauseGame->SetActive(false);
    EXPECT_EQ(CheckFor(5.5).rfind("game time has run at 0 for 5", 0), 0u) << "a pause without its panel is stuck";
}
