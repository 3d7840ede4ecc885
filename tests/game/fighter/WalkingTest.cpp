#include "MovementFixture.h"

#include "game/camera/CameraFollow.h"

using engine::Key;
using game::Player;

using WalkingTest = MovementFixture;

// The fighter on the left faces +z; at equal z both do, and the node turns and mirrors
// with the facing.
TEST_F(WalkingTest, FacingIsDecidedByAtMostTheOpponentsZ) {
    EXPECT_EQ(person().mainDirection, 1);
    EXPECT_EQ(opponent().mainDirection, -1);
    EXPECT_NEAR(opponent().transform().eulerAngles().y, -35.0f, 1e-3f);
    EXPECT_EQ(opponent().transform().localScale(), glm::vec3(1.0f, 1.0f, -1.0f));

    // The person hangs above the opponent's spot, so only the grounded opponent turns.
    person().rig->SetUseGravity(false);
    Place(person(), 2.0f, 4.0f);
    Place(opponent(), 2.0f);
    Frame(3);
    EXPECT_EQ(opponent().mainDirection, 1);
    EXPECT_NEAR(opponent().transform().eulerAngles().y, 35.0f, 1e-3f);
    EXPECT_EQ(opponent().transform().localScale(), glm::vec3(1.0f));
    person().ChangeMainDirection();
    EXPECT_EQ(person().mainDirection, 1);
}

// Walking in stops exactly at the contact distance, also from just outside it, and walking
// away from there is never held back by the opponent.
TEST_F(WalkingTest, AWalkTowardTheOpponentStopsExactlyAtContactDistance) {
    KeyDown(Key::D);
    ASSERT_TRUE(RunUntil([this] { return Z(opponent()) - Z(person()) < 1.5f; }, 240));
    RunGameSeconds(0.2);
    EXPECT_NEAR(Z(opponent()) - Z(person()), 1.45f, 1e-5f);
    EXPECT_EQ(person().rig->velocity().z, 0.0f);
    EXPECT_TRUE(person().isMoveForward);
    EXPECT_EQ(State(person()), "MoveForward");

    KeyUp(Key::D);
    RunGameSeconds(0.2);
    Place(person(), Z(opponent()) - 1.48f);
    KeyDown(Key::D);
    RunGameSeconds(0.1);
    EXPECT_NEAR(Z(opponent()) - Z(person()), 1.45f, 1e-5f);

    KeyUp(Key::D);
    KeyDown(Key::A);
    RunGameSeconds(0.3);
    EXPECT_TRUE(person().isMoveBack);
    EXPECT_EQ(person().direction, -1);
    EXPECT_GT(Z(opponent()) - Z(person()), 1.45f + 0.3f * person().speedMoveBack * 0.5f);
}

// The approach stop holds a walker only against a body it could touch: not under an
// opponent passing overhead in a jump, nor one standing on its head.
TEST_F(WalkingTest, AWalkIsHeldOnlyByABodyItCouldTouch) {
    struct Case {
        const char* name;
        float ahead, height;  // where the opponent hangs, from the walker
        float speed;          // the opponent's along the line
    };
    for (const Case& c : {Case{"passing overhead toward the walker", 1.2f, 2.6f, -4.0f},
                          Case{"on the walker's head", 0.85f, 1.75f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Place(person(), -3.0f);
        Place(opponent(), 0.0f);
        RunGameSeconds(0.1);
        KeyDown(Key::D);
        RunGameSeconds(0.1);
        opponent().rig->SetUseGravity(false);
        Place(opponent(), Z(person()) + c.ahead, c.height);
        opponent().rig->SetVelocity({0.0f, 0.0f, c.speed});
        float start = Z(person());
        float lowest = start;
        for (int frame = 0; frame < 24; ++frame) {
            Frame();
            lowest = std::min(lowest, Z(person()));
        }
        KeyUp(Key::D);
        EXPECT_GE(lowest, start - 1e-4f) << "never pulled back";
        EXPECT_GT(Z(person()) - start, 1.0f) << "walked on";
        opponent().rig->SetUseGravity(true);
        RunGameSeconds(1.0);
    }
}

// A freeze stops a walk where it is, whoever freezes the fighter; once the freeze ends a
// walk still held goes on.
TEST_F(WalkingTest, AFreezeStopsAWalkAtOnce) {
    struct Case {
        const char* name;
        bool isKnockOut;  // the opponent goes down, which freezes the survivor
    };
    for (const Case& c : {Case{"frozen", false}, Case{"opponent knocked out", true}}) {
        SCOPED_TRACE(c.name);
        Place(person(), -12.0f);
        Place(opponent(), -2.0f);
        RunGameSeconds(0.2);
        KeyDown(Key::D);
        RunGameSeconds(0.3);
        ASSERT_NEAR(person().rig->velocity().z, person().speedMoveForward, 0.1f);
        if (c.isKnockOut)
            opponent().isDeath = true;
        else
            person().isDisableAll = true;
        Frame();
        ASSERT_TRUE(person().isDisableAll);
        const float frozenAt = Z(person());
        RunGameSeconds(1.0);
        EXPECT_NEAR(Z(person()), frozenAt, 0.1f);
        EXPECT_EQ(person().rig->velocity().z, 0.0f);
        EXPECT_EQ(State(person()), "Idle");

        if (!c.isKnockOut) {
            person().isDisableAll = false;
            RunGameSeconds(0.3);
            EXPECT_GT(Z(person()) - frozenAt, 1.0f);
        }
        KeyUp(Key::D);
        RunGameSeconds(0.2);
    }
}

// A fighter is cornered within 2.7 of the screen's edge on its side (never measured past
// the stage's end), and only then.
TEST_F(WalkingTest, CorneredMeansWithinTwoPointSevenOfTheScreensEdge) {
    const game::CameraFollow& camera = *match().cameraFollow;
    struct Case {
        Player* fighter;
        float distance;
        bool isCornered;
    };
    // Both fighters near one end: the camera stops at the stage's end, its edges stay put.
    for (const float end : {-1.0f, 1.0f}) {
        Place(person(), 14.5f * end - 1.0f);
        Place(opponent(), 14.5f * end + 1.0f);
        RunGameSeconds(1.5);
        Player& cornered = end < 0.0f ? person() : opponent();
        const float marker = (end < 0.0f ? *camera.wallLeft : *camera.wallRight).position().z;
        const float edge = end < 0.0f ? std::max(marker, kLeftWall) : std::min(marker, kRightWall);
        for (const float distance : {2.8f, 2.6f, 2.75f, 2.65f}) {
            SCOPED_TRACE((end < 0.0f ? "left, " : "right, ") + std::to_string(distance));
            Place(cornered, edge - end * distance);
            Frame();
            EXPECT_EQ(cornered.isCounterForce, distance <= 2.7f);
            EXPECT_NEAR(end < 0.0f ? cornered.distanceWallLeft : cornered.distanceWallRight, distance, 1e-3f);
        }
    }
}

// Both walls hold a fighter alike: backing into either stops exactly 1.86 from it, and a
// jump back into either is held at 1.8 through the whole jump, not a step past it.
TEST_F(WalkingTest, BothWallsStopAWalkAndHoldAJumpAlike) {
    struct Case {
        const char* name;
        float wall;
        float inward;  // from the wall toward the middle of the stage
        Key back;      // walks away from the opponent, toward the wall
        bool isJump;
    };
    for (const Case& c : {Case{"left, walking", kLeftWall, 1.0f, Key::A, false},
                          Case{"right, walking", kRightWall, -1.0f, Key::D, false},
                          Case{"left, jumping", kLeftWall, 1.0f, Key::A, true},
                          Case{"right, jumping", kRightWall, -1.0f, Key::D, true}}) {
        SCOPED_TRACE(c.name);
        // The opponent stays near, so the camera comes to the stage's end with them.
        Place(opponent(), c.wall + 6.5f * c.inward);
        Place(person(), c.wall + (c.isJump ? 2.6f : 4.0f) * c.inward);
        RunGameSeconds(1.0);
        KeyDown(c.back);
        RunGameSeconds(0.1);
        if (c.isJump) KeyTap(Key::Space);
        float nearest = 100.0f;
        for (int frame = 0; frame < 180; ++frame) {
            Frame();
            nearest = std::min(nearest, (Z(person()) - c.wall) * c.inward);
        }
        KeyUp(c.back);
        EXPECT_NEAR(nearest, c.isJump ? 1.8f : 1.86f, 1e-3f);
        EXPECT_EQ(person().rig->velocity().z, 0.0f);
        RunGameSeconds(0.3);
    }
}

// The push back to 1.8 from a wall happens in every state but the thrown ones, which may
// reach the wall to bounce off it.
TEST_F(WalkingTest, WallsClampFightersExceptThrownOnes) {
    struct Case {
        const char* state;
        bool isClamped;
    };
    for (const Case& c : {Case{"Idle", true}, Case{"Damage1", true}, Case{"Damage8", true}, Case{"Damage4", false},
                          Case{"Damage5", false}}) {
        SCOPED_TRACE(c.state);
        for (Player* fighter : {&person(), &opponent()}) {
            const float wall = fighter == &person() ? kLeftWall : kRightWall;
            const float inward = fighter == &person() ? 1.0f : -1.0f;
            Place(*fighter, wall + 1.3f * inward);
            Hold(*fighter, c.state);
        }
        RunGameSeconds(0.1);
        EXPECT_NEAR(Z(person()), kLeftWall + (c.isClamped ? 1.8f : 1.3f), 1e-4f);
        EXPECT_NEAR(Z(opponent()), kRightWall - (c.isClamped ? 1.8f : 1.3f), 1e-4f);
    }
}

// A cornered fighter attacked from close by keeps the attacker 1.4 in front of it every
// step, as an attacker in the air does with its opponent; uncornered on the ground, nobody
// is moved.
TEST_F(WalkingTest, CounterForcePutsTheOpponentBackInFront) {
    // Cornered: both at the left end of the stage; the camera's left edge comes to them.
    Place(person(), kLeftWall + 2.2f);
    Place(opponent(), kLeftWall + 3.2f);
    Hold(opponent(), "Attack1", 0.7f);
    opponent().isAnimationAttack = true;
    ASSERT_TRUE(RunUntil([this] { return person().isCounterForce; }, 240));
    EXPECT_LE(person().distanceWallLeft, 2.7f);
    RunGameSeconds(0.04);
    EXPECT_NEAR(Z(opponent()) - Z(person()), 1.4f, 1e-4f);
    Place(opponent(), Z(person()) + 1.3f);
    RunGameSeconds(0.04);
    EXPECT_NEAR(Z(opponent()) - Z(person()), 1.4f, 1e-4f);

    // In the middle of the stage the same attack moves nobody.
    Place(person(), -1.0f);
    Place(opponent(), 0.0f);
    ASSERT_TRUE(RunUntil([this] { return !person().isCounterForce; }, 480));
    Place(opponent(), Z(person()) + 1.0f);
    RunGameSeconds(0.1);
    EXPECT_NEAR(Z(opponent()) - Z(person()), 1.0f, 1e-4f);

    // An attacker in the air places its opponent, cornered or not.
    opponent().isAnimationAttack = false;
    Hold(opponent(), "Idle");
    person().rig->SetUseGravity(false);
    Place(person(), Z(person()), 1.5f);
    Hold(person(), "Attack7", 0.7f);
    person().isAnimationAttack = true;
    RunGameSeconds(0.1);
    EXPECT_FALSE(Param(person(), "IsGround"));
    EXPECT_NEAR(Z(opponent()) - Z(person()), 1.4f, 1e-4f);
}

// Holding the control that walks toward +z keeps going that way once the fighters have
// crossed, but now as a walk away from the opponent, shown as one.
TEST_F(WalkingTest, AWalkTurnsIntoAWalkAwayWhenTheFightersCross) {
    PointerDown("Canvas/HUD/LeftControls/MoveForwardButton");
    RunGameSeconds(0.2);
    ASSERT_TRUE(person().isMoveForward);
    ASSERT_TRUE(Param(person(), "IsMoveForward"));

    Place(person(), Z(opponent()) + 2.0f);
    RunGameSeconds(0.2);
    EXPECT_EQ(person().mainDirection, -1);
    EXPECT_TRUE(person().isMoveBack);
    EXPECT_FALSE(person().isMoveForward);
    EXPECT_EQ(person().direction, -1);
    EXPECT_TRUE(Param(person(), "IsMoveBack"));
    EXPECT_FALSE(Param(person(), "IsMoveForward"));
    EXPECT_EQ(State(person()), "MoveBack");
    EXPECT_NEAR(person().rig->velocity().z, person().speedMoveBack, 0.1f);

    // Letting go stops the walk and the animation with it.
    PointerUp("Canvas/HUD/LeftControls/MoveForwardButton");
    RunGameSeconds(0.2);
    EXPECT_FALSE(person().isMove);
    EXPECT_EQ(State(person()), "Idle");
    EXPECT_EQ(person().rig->velocity(), glm::vec3(0.0f));
}

// The wall distances are measured against the camera's screen edges, never past the stage.
TEST_F(WalkingTest, WallDistancesFollowTheScreenEdges) {
    const game::CameraFollow& camera = *match().cameraFollow;
    const float z = Z(person());
    EXPECT_NEAR(person().distanceWallLeft, std::min(z - camera.wallLeft->position().z, z + 18.0f), 1e-4f);
    EXPECT_NEAR(person().distanceWallRight, std::min(camera.wallRight->position().z - z, 18.0f - z), 1e-4f);
    EXPECT_FALSE(person().isCounterForce);
}
