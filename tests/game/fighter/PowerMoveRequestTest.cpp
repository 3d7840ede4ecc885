#include "PowerMovesFixture.h"

#include "engine/anim/Animator.h"

#include <string>

using game::Player;

class PowerMoveRequestTest : public PowerMovesFixture {
protected:
    // Holds the fighter still in `state` with every gauge full and nothing queued.
    void Ready(Player& fighter, const char* state) {
        fighter.DisableAllAnimationAttackFull();
        Hold(fighter, state, 0.5f);
        FillGauges(fighter);
        person().isDisableAll = opponent().isDisableAll = false;
    }
};

// Which special move may start from which state, for the person's fighter: a request is
// looked at once and dropped when the state does not allow the move, its gauge kept.
TEST_F(PowerMoveRequestTest, EachStateAllowsItsOwnMoves) {
    struct Case {
        const char* state;
        bool subSkill, mainSkill, flyFast, teleport;
    };
    struct Move {
        bool Player::*request;
        float Player::*gauge;
        bool Case::*allowed;
        const char* name;
    };
    const Move moves[] = {{&Player::isSubSkill, &Player::energySubSkill, &Case::subSkill, "sub skill"},
                          {&Player::isMainSkill, &Player::energyMainSkill, &Case::mainSkill, "main skill"},
                          {&Player::isFlyFastSkill, &Player::energyFlyFast, &Case::flyFast, "fly fast"},
                          {&Player::isHandleTeleport, &Player::energyTeleport, &Case::teleport, "teleport"}};
    for (const Case& c : {Case{"Idle", true, true, true, true}, Case{"Falling", true, true, true, true},
                          Case{"Attack3", true, true, false, true}, Case{"Attack9", false, true, true, true},
                          Case{"FlyFast", false, true, false, true}, Case{"SkillSub1 0", false, true, true, true},
                          Case{"SkillMain1", false, false, true, true}, Case{"MoveForward", false, false, false, false},
                          Case{"Attack1", false, false, false, false}}) {
        for (const Move& move : moves) {
            SCOPED_TRACE(std::string(c.state) + ", " + move.name);
            Ready(person(), c.state);
            person().*move.request = true;
            Frame();
            EXPECT_FALSE(person().*move.request) << "a request is looked at once";
            EXPECT_EQ(person().*move.gauge, c.*move.allowed ? 0.0f : 100.0f);
        }
    }
}

// A move needs its gauge full; a request with less is dropped and the gauge kept.
TEST_F(PowerMoveRequestTest, AGaugeShortOfFullStartsNothing) {
    Ready(person(), "Idle");
    person().energySubSkill = 99.9f;
    person().isSubSkill = true;
    Frame();
    EXPECT_FALSE(Param(person(), "SubSkill1"));
    EXPECT_FLOAT_EQ(person().energySubSkill, 99.9f);
}

// The computer's sub skill, main skill and teleport start at once, from any state and
// without energy; its dash keeps to the table and needs a full gauge like the person's.
TEST_F(PowerMoveRequestTest, TheComputersRequestsSkipTheTableButItsDashDoesNot) {
    ASSERT_TRUE(opponent().isAI);
    for (const auto& [request, state] : {std::pair{&Player::isSubSkill, "SkillSub1"}, std::pair{&Player::isMainSkill, "SkillMain1"},
                                          std::pair{&Player::isHandleTeleport, "Teleport"}}) {
        SCOPED_TRACE(state);
        opponent().DisableAllAnimationAttackFull();
        Hold(opponent(), "MoveBack");
        opponent().*request = true;
        Frame();
        EXPECT_EQ(State(opponent()), state);
        if (request == &Player::isMainSkill) {
            EXPECT_TRUE(person().isDisableAll) << "the main skill freezes its target at once";
        }
    }
    opponent().DisableAllAnimationAttackFull();
    Hold(opponent(), "MoveBack");
    opponent().isFlyFastSkill = true;
    Frame();
    EXPECT_FALSE(Param(opponent(), "FlyFast"));
    EXPECT_FALSE(opponent().isFlyFastSkill);

    Ready(opponent(), "Idle");
    opponent().energyFlyFast = 50.0f;
    opponent().isFlyFastSkill = true;
    Frame();
    EXPECT_FALSE(Param(opponent(), "FlyFast"));
    opponent().energyFlyFast = 100.0f;
    opponent().isFlyFastSkill = true;
    Frame();
    EXPECT_TRUE(Param(opponent(), "FlyFast"));
    EXPECT_EQ(opponent().energyFlyFast, 0.0f);
}

// The launch at the end of a ground chain needs no energy: the dash starts without the
// skill marker and the gauge is left alone.
TEST_F(PowerMoveRequestTest, TheComboLaunchDashesWithAnEmptyGauge) {
    Ready(person(), "Attack4");
    person().energyFlyFast = 0.0f;
    person().isFlyFastForComboGround = true;
    Frame();
    EXPECT_TRUE(Param(person(), "FlyFast"));
    EXPECT_FALSE(person().isPlayingFlyFastSkill);
    EXPECT_TRUE(person().isAddForceForFlyFast);
    EXPECT_EQ(person().energyFlyFast, 0.0f);
    EXPECT_FALSE(person().isFlyFastForComboGround);
}

// Frozen by the opponent's main skill, the person's main-skill control and key only ask
// when the opponent is casting it: the counter.
TEST_F(PowerMoveRequestTest, AFrozenFighterMayOnlyCounterAMainSkill) {
    for (const char* opponentState : {"Idle", "SkillSub1", "SkillMain1"}) {
        SCOPED_TRACE(opponentState);
        const bool isCounter = std::string(opponentState) == "SkillMain1";
        for (const bool isKey : {false, true}) {
            Ready(person(), "Idle");
            Hold(opponent(), opponentState, 0.1f);
            person().isDisableAll = true;
            if (isKey) {
                KeyTap(engine::Key::M);
            } else {
                person().ButtonMainSkill();
                Frame();
            }
            EXPECT_EQ(person().energyMainSkill, isCounter ? 0.0f : 100.0f) << (isKey ? "key" : "control");
        }
    }
}
