#include "MovementFixture.h"

#include "engine/render/ParticleSystem.h"

using game::Player;

using ContactsTest = MovementFixture;

// Coming down on the opponent's head: the one on top slides off to the side it came from
// and lands beside, the one below steps 0.08 the other way; near a wall both move apart by
// the same, the whole overlap and 0.08.
TEST_F(ContactsTest, LandingOnTheOpponentsHeadSlidesOff) {
    struct Case {
        const char* name;
        float opponentZ;
        bool isNearWall;
    };
    for (const Case& c : {Case{"mid-stage", 0.0f, false}, Case{"near the left wall", kLeftWall + 2.7f, true}}) {
        SCOPED_TRACE(c.name);
        Place(opponent(), c.opponentZ);
        Place(person(), c.opponentZ - 0.3f, 2.4f);
        ASSERT_TRUE(RunUntil([this] { return person().isTouchBody; }, 120));
        RunGameSeconds(0.16);
        const float personMoved = c.opponentZ - 0.3f - Z(person());
        const float opponentMoved = Z(opponent()) - c.opponentZ;
        EXPECT_GT(personMoved, 0.3f);
        if (c.isNearWall)
            EXPECT_NEAR(opponentMoved, personMoved, 1e-3f);
        else
            EXPECT_NEAR(opponentMoved, 0.08f, 1e-4f);

        ASSERT_TRUE(RunUntil([this] { return Param(person(), "IsGround"); }, 120));
        EXPECT_FALSE(person().isTouchBody);
        EXPECT_LT(Z(person()), Z(opponent()));
        Place(person(), c.opponentZ - 4.0f);
        RunGameSeconds(0.1);
    }
}

// Side by side the bodies only note that they touch.
TEST_F(ContactsTest, BodiesSideBySideOnlyTouch) {
    Place(opponent(), 0.0f);
    Place(person(), -0.8f);
    ASSERT_TRUE(RunUntil([this] { return person().isTouchBody && opponent().isTouchBody; }, 60));
    RunGameSeconds(0.2);
    EXPECT_NEAR(Z(person()), -0.8f, 0.02f);
    EXPECT_NEAR(Z(opponent()), 0.0f, 0.02f);

    Place(person(), -3.0f);
    RunGameSeconds(0.06);
    EXPECT_FALSE(person().isTouchBody);
    EXPECT_FALSE(opponent().isTouchBody);
}

// Thrown into a wall a fighter bounces off once, back toward the opponent, with dust and a
// thud; a fighter already bouncing that touches the wall again does not bounce again.
TEST_F(ContactsTest, AThrownFighterBouncesOffAWallOnce) {
    Place(person(), kLeftWall + 0.9f);
    Hold(person(), "Damage4", 0.35f);
    person().rig->SetUseGravity(false);
    ASSERT_TRUE(RunUntil([this] { return State(person()) == "Damage5"; }, 12));
    EXPECT_NEAR(person().animator->normalisedTime(), 0.15f, 1e-4f);
    EXPECT_TRUE(person().rig->useGravity());
    EXPECT_EQ(Played("punch"), 1);
    EXPECT_TRUE(person().wallHitEffect->IsPlaying());
    RunGameSeconds(0.04);
    EXPECT_GE(Z(person()) - kLeftWall, 1.8f);
    EXPECT_GT(person().rig->velocity().z, 1.0f);  // away from the wall, toward the opponent

    Place(person(), kLeftWall + 0.9f, 0.5f);
    RunGameSeconds(0.1);
    EXPECT_EQ(Played("punch"), 1);
    EXPECT_EQ(State(person()), "Damage5");
    EXPECT_NEAR(Z(person()), kLeftWall + 0.9f, 0.05f);
}
