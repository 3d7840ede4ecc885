#include "MovementFixture.h"

using engine::Key;
using game::Player;

using JumpTest = MovementFixture;

// Standing still jumps straight up, walking jumps the way of the walk (toward +z with D and
// toward -z with A, whichever way the fighter faces); the take-off plays its sound, the
// landing ends the jump with its own.
TEST_F(JumpTest, AJumpGoesTheWayOfTheWalk) {
    struct Case {
        const char* name;
        int facing;
        Key walk;  // Key::None stands still
        bool Player::*flag;
        float alongZ;  // sign of the sideways take-off
    };
    for (const Case& c : {Case{"up", 1, Key::None, &Player::isJumpUp, 0.0f},
                          Case{"toward the opponent", 1, Key::D, &Player::isJumpForward, 1.0f},
                          Case{"away from the opponent", 1, Key::A, &Player::isJumpBack, -1.0f},
                          Case{"away, facing -z", -1, Key::D, &Player::isJumpForward, 1.0f},
                          Case{"toward, facing -z", -1, Key::A, &Player::isJumpBack, -1.0f}}) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        Place(person(), c.facing == 1 ? -4.0f : 6.0f);
        Place(opponent(), 1.0f);
        RunGameSeconds(0.1);
        ASSERT_EQ(person().mainDirection, c.facing);
        if (c.walk != Key::None) {
            KeyDown(c.walk);
            RunGameSeconds(0.1);
        }
        KeyTap(Key::Space);
        EXPECT_TRUE(person().*c.flag);
        EXPECT_FALSE(person().isPressW);
        RunGameSeconds(0.06);
        EXPECT_EQ(State(person()), "Jump_Full");
        EXPECT_FALSE(Param(person(), "IsGround"));
        EXPECT_NEAR(person().rig->velocity().z, c.alongZ * person().speedJumpFB / 100.0f, 0.01f);
        EXPECT_GT(person().rig->velocity().y, 0.8f * person().speedJumpUp / 100.0f);
        EXPECT_EQ(Played("takeOff"), 1);

        ASSERT_TRUE(RunUntil([this] { return !person().isJumpUp && !person().isJumpForward && !person().isJumpBack; }, 360));
        EXPECT_EQ(Played("landing"), 1);
        if (c.walk != Key::None) KeyUp(c.walk);
        RunGameSeconds(0.1);
        EXPECT_FALSE(Param(person(), "IsJump"));
        EXPECT_EQ(State(person()), "Idle");
    }
}

// The take-off lifts the fighter one and a half to two body heights, back down about a
// second later.
TEST_F(JumpTest, AJumpRisesHighAndComesDownQuickly) {
    KeyTap(Key::W);
    const double start = engine::Time::RealTimeSinceStart();
    float top = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            top = std::max(top, Y(person()));
            return !person().isJumpUp;
        },
        360));
    const double airtime = engine::Time::RealTimeSinceStart() - start;
    EXPECT_GT(top, 2.6f);
    EXPECT_LT(top, 3.6f);
    EXPECT_GT(airtime, 0.8);
    EXPECT_LT(airtime, 1.1);
}

// A request in the air is dropped, not kept for the landing.
TEST_F(JumpTest, ARequestInTheAirIsDropped) {
    KeyTap(Key::Space);
    ASSERT_TRUE(person().isJumpUp);
    RunGameSeconds(0.4);
    PointerDown("Canvas/HUD/RightControls/JumpButton");
    EXPECT_FALSE(person().isPressW);
    PointerUp("Canvas/HUD/RightControls/JumpButton");
    ASSERT_TRUE(RunUntil([this] { return !person().isJumpUp; }, 360));
    RunGameSeconds(0.5);
    EXPECT_EQ(Played("takeOff"), 1);
    EXPECT_FALSE(person().isJumpUp);
    EXPECT_TRUE(Param(person(), "IsGround"));
    EXPECT_EQ(State(person()), "Idle");
}

// The ground is still under the feet at take-off, so the landing is allowed only 0.5 game
// seconds after it; the first touch of the ground after that ends the jump.
TEST_F(JumpTest, TheLandingIsAllowedHalfASecondAfterTakeOff) {
    input.SimulateKeyDown(Key::Space);
    ASSERT_TRUE(RunUntil([this] { return Played("takeOff") == 1; }, 10));
    input.SimulateKeyUp(Key::Space);
    const double takeOff = engine::Time::GameTime();
    EXPECT_FALSE(Param(person(), "JumpToGround"));
    ASSERT_TRUE(RunUntil([this] { return Param(person(), "JumpToGround"); }, 120));
    EXPECT_NEAR(engine::Time::GameTime() - takeOff, 0.5, 0.025);
    EXPECT_TRUE(person().isCanDisableJump);
    EXPECT_TRUE(person().isJumpUp) << "still in the air";
    EXPECT_EQ(Played("landing"), 0);

    ASSERT_TRUE(RunUntil([this] { return !person().isJumpUp; }, 240));
    EXPECT_TRUE(Param(person(), "IsGround"));
    EXPECT_FALSE(person().isCanDisableJump) << "used up by the landing";
    EXPECT_EQ(Played("landing"), 1);
}

// Two fighters jumping at each other clash in the air and fall back apart, whether they
// jump from contact or from across the stage: neither passes through the other, and
// neither stops dead where they met.
TEST_F(JumpTest, FightersJumpingAtEachOtherClashAndFallBack) {
    struct Case {
        const char* name;
        float gap;
    };
    for (const Case& c : {Case{"from contact", 1.45f}, Case{"from across the stage", 7.0f}}) {
        SCOPED_TRACE(c.name);
        Place(person(), -c.gap / 2.0f);
        Place(opponent(), c.gap / 2.0f);
        RunGameSeconds(0.2);
        // Both walk in, then jump toward each other in the same frame.
        KeyDown(Key::D);
        opponent().OnPointerDownMoveBack();
        RunGameSeconds(0.06);
        input.SimulateKeyDown(Key::Space);
        opponent().ButtonJump();
        Frame();
        input.SimulateKeyUp(Key::Space);
        KeyUp(Key::D);
        opponent().OnPointerUpMoveBack();
        ASSERT_TRUE(person().isJumpForward);
        ASSERT_TRUE(opponent().isJumpBack);

        float nearest = 100.0f;
        bool hasBouncedBack = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                nearest = std::min(nearest, Z(opponent()) - Z(person()));
                hasBouncedBack = hasBouncedBack ||
                                 (person().rig->velocity().z < -0.5f && opponent().rig->velocity().z > 0.5f);
                return !person().isJumpForward && !opponent().isJumpBack;
            },
            360));
        EXPECT_GT(nearest, 1.0f) << "they never pass into each other";
        EXPECT_TRUE(hasBouncedBack) << "each flies back from the clash";
        EXPECT_GT(Z(opponent()) - Z(person()), 1.45f);
        RunGameSeconds(0.3);
    }
}
