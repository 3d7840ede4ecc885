#include "MovementFixture.h"

using engine::Key;
using game::Player;

using KeyboardTest = MovementFixture;

// The person's keys ask what its on-screen controls ask; the opponent does not hear them.
TEST_F(KeyboardTest, ThePersonsKeysSetItsRequests) {
    struct Case {
        Key key;
        bool Player::*request;
    };
    for (const Case& c : {Case{Key::H, &Player::isHandleButtonAttack1}, Case{Key::J, &Player::isHandleButtonAttack2},
                          Case{Key::N, &Player::isSubSkill}, Case{Key::Y, &Player::isFlyFastSkill},
                          Case{Key::F, &Player::isHandleTeleport}, Case{Key::M, &Player::isMainSkill}}) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)));
        KeyTap(c.key);
        EXPECT_TRUE(person().*c.request);
        EXPECT_FALSE(opponent().*c.request);
        person().*c.request = false;
    }

    // I queues the whole test chain at once.
    KeyTap(Key::I);
    for (const char* parameter : {"Attack14", "IsAttackAir", "Attack1", "Attack13", "Attack2", "Attack4"})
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
TEST_F(KeyboardTest, TheOpponentsTestKeysStartItsSpecialMoves) {
    KeyTap(Key::Digit1);
    EXPECT_TRUE(opponent().isMainSkill);
    EXPECT_FALSE(person().isMainSkill);

    KeyTap(Key::Digit3);
    EXPECT_EQ(State(opponent()), "SkillSub1");

    Place(opponent(), Z(opponent()));
    Hold(opponent(), "Idle");
    opponent().animator->SetSpeed(1.0f);
    opponent().animator->SetBool("StopTeleport", true);  // left over from an earlier teleport
    KeyTap(Key::Digit4);
    EXPECT_EQ(State(opponent()), "Teleport");
    EXPECT_FALSE(Param(opponent(), "StopTeleport"));
}

// Nothing moves a vanished fighter yet: the vanish that key 4 starts ends with the
// teleport's strike where the fighter stood, and it stands again, free to act.
TEST_F(KeyboardTest, TheOpponentsTeleportKeyNeverLeavesItStuck) {
    const float z = Z(opponent());
    KeyTap(Key::Digit4);
    ASSERT_EQ(State(opponent()), "Teleport");
    ASSERT_TRUE(RunUntil([this] { return State(opponent()) == "Attack10"; }, 240));
    ASSERT_TRUE(RunUntil([this] { return State(opponent()) == "Idle"; }, 360));
    EXPECT_NEAR(Z(opponent()), z, 0.05f);
    EXPECT_FALSE(Param(opponent(), "Teleport"));
    EXPECT_TRUE(opponent().rig->useGravity());
    KeyTap(Key::Digit4);
    EXPECT_EQ(State(opponent()), "Teleport") << "a second vanish starts as the first did";
}

TEST_F(KeyboardTest, TheOpponentsFlyFastKeyStartsOneAsTheControlWould) {
    KeyTap(Key::Digit2);
    EXPECT_EQ(State(opponent()), "FlyFast");
    EXPECT_TRUE(opponent().isPlayingFlyFastSkill);
    EXPECT_TRUE(opponent().onceTimeLookAt);
    EXPECT_TRUE(opponent().isAddForceForFlyFast);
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
