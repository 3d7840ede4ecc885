#include "game/GameplayFixture.h"

#include "engine/anim/Animator.h"
#include "game/ai/AI.h"
#include "game/ai/OpponentTuning.h"

#include <set>
#include <string>

using game::AI;
using game::Player;

// The computer opponent in a real training round, fighting a person who does nothing.
class AIMatchTest : public GameplayFixture {
protected:
    void StartTraining(int levelAI) {
        Training(3);
        prefs().SetInt("LevelAI", levelAI);
        LoadGameplay();
        PlayOpening();
    }
    Player& person() { return *match().player; }
    Player& opponent() { return *match().enemy; }
    AI& ai() { return *opponent().gameObject().GetComponent<AI>(); }

    // The opponent's animation states over this many frames.
    std::set<std::string> StatesOver(int frames) {
        std::set<std::string> states;
        for (int i = 0; i < frames && !match().isEndGame; ++i) {
            Frame();
            states.insert(opponent().animator->currentStateName());
        }
        return states;
    }
    static bool HoldsAControl(const Player& fighter) {
        return fighter.isPressA || fighter.isPressD || fighter.isPressW || fighter.isPressE;
    }
};

// The AI's set-up runs after the fighter's has given it the training level, so the pacing
// of its attacks from afar follows that level, not the template's.
TEST_F(AIMatchTest, ThePacingFollowsTheLevelTheModeGave) {
    for (const auto& [levelAI, closeBetween] : {std::pair{1, 4}, std::pair{2, 3}, std::pair{3, 2}, std::pair{4, 1}}) {
        SCOPED_TRACE("LevelAI " + std::to_string(levelAI));
        StartTraining(levelAI);
        EXPECT_TRUE(ai().enabled());
        EXPECT_EQ(ai().maxCountFromFar, closeBetween);
    }
}

// Training at no difficulty: the opponent stands where it was put and never attacks.
TEST_F(AIMatchTest, AtNoDifficultyTheOpponentStandsStill) {
    StartTraining(0);
    const float z = opponent().transform().position().z;
    const std::set<std::string> states = StatesOver(10 * 120);
    EXPECT_EQ(states, std::set<std::string>{"Idle"});
    EXPECT_FLOAT_EQ(opponent().transform().position().z, z);
    EXPECT_EQ(person().hp, person().maxHp);
}

// The levels fight differently: both ends walk in and land blows, but only the higher levels'
// scripts go on to the dash, the teleport and the main skill; Easy's stop short of them.
TEST_F(AIMatchTest, EveryLevelFightsButOnlyTheHigherOnesTeleportAndCastTheMainSkill) {
    for (const auto& [levelAI, isFullKit] : {std::pair{1, false}, std::pair{4, true}}) {
        SCOPED_TRACE("LevelAI " + std::to_string(levelAI));
        StartTraining(levelAI);
        const std::set<std::string> states = StatesOver(40 * 120);
        EXPECT_LT(person().hp, person().maxHp) << "the opponent lands blows";
        EXPECT_TRUE(states.count("MoveForward")) << "it walks in";
        if (isFullKit) {
            EXPECT_TRUE(states.count("FlyFast")) << "it dashes into the air combo";
        }
        EXPECT_EQ(states.count("Teleport") > 0, isFullKit);
        EXPECT_EQ(states.count("SkillMain1") + states.count("SkillMainAir1") > 0, isFullKit);
    }
}

// A knocked-out opponent lets go of its walk, jump and charge controls and decides nothing
// more.
TEST_F(AIMatchTest, AKnockOutReleasesEveryInputAndEndsTheDecisions) {
    StartTraining(4);
    ASSERT_TRUE(RunUntil([this] { return HoldsAControl(opponent()); }));
    opponent().isDeath = true;
    Frame();
    EXPECT_FALSE(HoldsAControl(opponent()));
    EXPECT_FALSE(ai().enabled());
    const AI::Status status = ai().status;
    for (int i = 0; i < 240; ++i) {
        Frame();
        ASSERT_FALSE(HoldsAControl(opponent())) << "frame " << i;
        ASSERT_FALSE(opponent().isSubSkill || opponent().isMainSkill || opponent().isHandleTeleport ||
                     opponent().isCombo1Ground || opponent().isCombo2Ground)
            << "frame " << i;
    }
    EXPECT_EQ(ai().status, status);
}

// Once the person is down, the winner stands frozen: a main skill its script cues then is
// dropped, as the person's own press would be, instead of striking the fallen fighter.
TEST_F(AIMatchTest, AfterTheKnockOutTheWinnersScriptCastsNoMainSkill) {
    StartTraining(4);
    person().isDeath = true;
    Frame();
    ASSERT_TRUE(opponent().isDisableAll);
    opponent().animator->Play("Attack4");  // the moment a close script's main skill waits for
    opponent().animator->SetSpeed(0.0f);
    ai().StartTask(ai().HandleComboScript(game::OpponentTuningContent().Get().Script("HandleComboType4_1")));
    Frame(2);
    EXPECT_FALSE(opponent().animator->GetBool("MainSkill1"));
    EXPECT_NE(opponent().animator->currentStateName(), "SkillMain1");
}
