#include "MovementFixture.h"

using engine::Key;
using game::Player;

using KeyboardTest = MovementFixture;

// The person's keys ask what its on-screen controls ask; the opponent does not hear them.
// A request is looked at within the frame after the key: with a full gauge in guard it
// starts its move and spends the gauge.
TEST_F(KeyboardTest, ThePersonsKeysSetItsRequests) {
    struct Case {
        Key key;
        float Player::*gauge;
    };
    for (const Case& c : {Case{Key::N, &Player::energySubSkill}, Case{Key::Y, &Player::energyFlyFast},
                          Case{Key::F, &Player::energyTeleport}, Case{Key::M, &Player::energyMainSkill}}) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)));
        Hold(person(), "Idle");
        person().*c.gauge = 100.0f;
        opponent().*c.gauge = 100.0f;
        KeyTap(c.key);
        EXPECT_EQ(person().*c.gauge, 0.0f);
        EXPECT_EQ(opponent().*c.gauge, 100.0f);
    }
}

// The attack keys start their chains at once.
TEST_F(KeyboardTest, TheAttackKeysStartTheirChains) {
    for (const auto& [key, strike] : {std::pair{Key::H, "Attack1"}, std::pair{Key::J, "Attack13"}}) {
        SCOPED_TRACE(strike);
        KeyTap(key);
        EXPECT_EQ(State(person()), strike);
        EXPECT_EQ(State(opponent()), "Idle");
        ASSERT_TRUE(RunUntil([this] { return State(person()) == "Idle"; }, 240));
    }

    // I queues the whole test chain at once: its first strike starts and the rest wait.
    KeyTap(Key::I);
    EXPECT_EQ(State(person()), "Attack14");
    for (const char* parameter : {"IsAttackAir", "Attack1", "Attack13", "Attack2", "Attack4"})
        EXPECT_TRUE(Param(person(), parameter)) << parameter;
    EXPECT_FALSE(Param(opponent(), "IsAttackAir"));
}

// Held keys hold like a finger on the control: the walk and the charge last while the key
// is down and end when it comes up; Space and W both jump.
TEST_F(KeyboardTest, HeldKeysHoldAndReleaseTheirControls) {
    struct Case {
        Key key;
        bool Player::*hold;
        bool Player::*onceOnRelease;
    };
    for (const Case& c : {Case{Key::D, &Player::isPressD, &Player::onceTimePressUpD},
                          Case{Key::A, &Player::isPressA, &Player::onceTimePressUpA},
                          Case{Key::E, &Player::isPressE, &Player::onceTimePressUpE}}) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)));
        KeyDown(c.key);
        RunGameSeconds(0.2);
        EXPECT_TRUE(person().*c.hold);
        EXPECT_TRUE(person().*c.onceOnRelease);
        EXPECT_FALSE(opponent().*c.hold);
        KeyUp(c.key);
        Frame();
        EXPECT_FALSE(person().*c.hold);
    }
    EXPECT_FALSE(person().isMove);

    for (Key jump : {Key::Space, Key::W}) {
        SCOPED_TRACE(std::string(engine::KeyName(jump)));
        KeyTap(jump);
        EXPECT_TRUE(person().isJumpUp);
        ASSERT_TRUE(RunUntil([this] { return !person().isJumpUp; }, 360));
        RunGameSeconds(0.1);
    }
}

// The opponent answers four test keys with its special moves, at once and without energy.
struct TestKeyCase {
    Key key;
    const char* state;
};

class OpponentTestKeyTest : public MovementFixture, public ::testing::WithParamInterface<TestKeyCase> {};

TEST_P(OpponentTestKeyTest, StartsItsMoveWithoutEnergy) {
    opponent().animator->SetBool("StopTeleport", true);  // left over from an earlier teleport
    KeyTap(GetParam().key);
    EXPECT_EQ(State(opponent()), GetParam().state);
    EXPECT_EQ(State(person()), "Idle");
    if (GetParam().key == Key::Digit4) {
        EXPECT_FALSE(Param(opponent(), "StopTeleport")) << "a fresh vanish waits";
    }
    for (float Player::*gauge : {&Player::energyTeleport, &Player::energyFlyFast, &Player::energySubSkill,
                                 &Player::energyMainSkill})
        EXPECT_EQ(opponent().*gauge, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, OpponentTestKeyTest,
                         ::testing::Values(TestKeyCase{Key::Digit1, "SkillMain1"}, TestKeyCase{Key::Digit2, "FlyFast"},
                                           TestKeyCase{Key::Digit3, "SkillSub1"}, TestKeyCase{Key::Digit4, "Teleport"}));

TEST_F(KeyboardTest, TheOpponentsFlyFastKeyStartsOneAsTheControlWould) {
    KeyTap(Key::Digit2);
    EXPECT_EQ(State(opponent()), "FlyFast");
    EXPECT_TRUE(opponent().isPlayingFlyFastSkill);
    EXPECT_TRUE(opponent().onceTimeLookAt);
    EXPECT_EQ(State(person()), "Idle");
}

// A walk key let go while the fighter is frozen ends the walk all the same.
TEST_F(KeyboardTest, AKeyLetGoWhileFrozenStillEndsTheWalk) {
    KeyDown(Key::D);
    RunGameSeconds(0.1);
    ASSERT_TRUE(person().isMove);
    person().isDisableAll = true;
    KeyUp(Key::D);
    RunGameSeconds(0.1);
    person().isDisableAll = false;
    RunGameSeconds(0.2);
    EXPECT_FALSE(person().isPressD);
    EXPECT_FALSE(person().isMove);
    EXPECT_EQ(State(person()), "Idle");
}
