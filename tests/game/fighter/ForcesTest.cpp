#include "MovementFixture.h"

#include "engine/physics/BoxCollider.h"

using game::Player;

// The pushes and velocity stops the clips call, on a fighter held in the air without
// gravity so that only the operation moves it.
class ForcesTest : public MovementFixture {
protected:
    // Lifts the fighter off the ground (no longer grounded once a step has passed) and gives
    // it `velocity`.
    void Float(Player& fighter, const glm::vec3& velocity = glm::vec3(0.0f)) {
        fighter.rig->SetUseGravity(false);
        Place(fighter, Z(fighter), 3.0f);
        Hold(fighter, "Falling");
        RunGameSeconds(0.04);
        ASSERT_FALSE(Param(fighter, "IsGround"));
        fighter.rig->SetVelocity(velocity);
    }
    static glm::vec3 Velocity(const Player& fighter) { return fighter.rig->velocity(); }
};

// A push is one physics step of force on the 2 kg body: along the facing, or straight up.
TEST_F(ForcesTest, PushesGoAlongTheFacingAndUp) {
    for (Player* fighter : {&person(), &opponent()}) {
        SCOPED_TRACE(fighter == &person() ? "facing +z" : "facing -z");
        const float facing = static_cast<float>(fighter->mainDirection);
        Float(*fighter);
        fighter->AddForceX(300.0f);
        RunGameSeconds(0.02);
        EXPECT_NEAR(Velocity(*fighter).z, 3.0f * facing, 1e-3f);
        EXPECT_NEAR(Velocity(*fighter).y, 0.0f, 1e-4f);

        Float(*fighter);
        fighter->AddForceY(200.0f);
        RunGameSeconds(0.02);
        EXPECT_NEAR(Velocity(*fighter).y, 2.0f, 1e-3f);
        EXPECT_NEAR(Velocity(*fighter).z, 0.0f, 1e-4f);
    }

    // Gravity goes off and on with the clips.
    Float(person());
    person().EnableGravity();
    RunGameSeconds(0.2);
    EXPECT_LT(Velocity(person()).y, -1.0f);
    person().DisableGravity();
    person().rig->SetVelocity(glm::vec3(0.0f));
    const float y = Y(person());
    RunGameSeconds(0.2);
    EXPECT_NEAR(Y(person()), y, 1e-4f);
}

// A velocity stop eases the body to rest over its duration, at once for 0; a new one
// replaces the running one.
TEST_F(ForcesTest, AVelocityStopEasesToRestOverItsDuration) {
    Float(person(), {0.0f, 1.0f, 4.0f});
    person().StopVelocity(0.0f);
    EXPECT_EQ(Velocity(person()), glm::vec3(0.0f));

    Float(person(), {0.0f, 0.0f, 4.0f});
    person().StopVelocity(0.3f);
    RunGameSeconds(0.16);
    EXPECT_GT(Velocity(person()).z, 0.05f) << "still easing";
    EXPECT_LT(Velocity(person()).z, 2.0f);
    RunGameSeconds(0.16);
    EXPECT_EQ(Velocity(person()), glm::vec3(0.0f)) << "at rest once the duration is over";

    // The replaced stop no longer touches the body: a speed given after the new one has
    // ended stays.
    Float(person(), {0.0f, 0.0f, 4.0f});
    person().StopVelocity(2.0f);
    RunGameSeconds(0.1);
    person().StopVelocity(0.1f);
    RunGameSeconds(0.14);
    EXPECT_EQ(Velocity(person()), glm::vec3(0.0f));
    person().rig->SetVelocity({0.0f, 0.0f, 3.0f});
    RunGameSeconds(0.2);
    EXPECT_NEAR(Velocity(person()).z, 3.0f, 1e-4f);
}

// Ending a stop early: all motion stops; or the motion along the line stops and a fall
// goes on, hastened; or, for a fall, the body comes to rest unless the opponent is
// cornered. Each also ends the running stop, so a speed given afterwards stays.
TEST_F(ForcesTest, EndingAVelocityStopEarly) {
    struct Case {
        const char* name;
        void (Player::*end)();
        glm::vec3 before;
        bool isOpponentCornered;
        glm::vec3 after;  // one physics step later, without gravity
    };
    for (const Case& c : {Case{"all", &Player::DisableStopVelocity, {0.0f, -2.0f, 3.0f}, false, {0.0f, 0.0f, 0.0f}},
                          Case{"along the line, falling", &Player::DisableStopVelocityXZ, {0.0f, -2.0f, 3.0f}, false,
                               {0.0f, -4.0f, 0.0f}},
                          Case{"along the line, rising", &Player::DisableStopVelocityXZ, {0.0f, 1.5f, 3.0f}, false,
                               {0.0f, 1.5f, 0.0f}},
                          Case{"for a fall", &Player::DisableStopVelocityForFalling, {0.0f, -2.0f, 3.0f}, false,
                               {0.0f, 0.0f, 0.0f}},
                          Case{"for a fall, opponent cornered", &Player::DisableStopVelocityForFalling,
                               {0.0f, -2.0f, 3.0f}, true, {0.0f, -2.0f, 3.0f}}}) {
        SCOPED_TRACE(c.name);
        Float(person(), c.before);
        person().StopVelocity(5.0f);
        person().rig->SetVelocity(c.before);
        opponent().isCounterForce = c.isOpponentCornered;
        (person().*c.end)();
        RunGameSeconds(0.02);
        EXPECT_NEAR(glm::distance(Velocity(person()), c.after), 0.0f, 1e-3f);

        person().rig->SetVelocity({0.0f, 0.0f, 3.0f});
        RunGameSeconds(0.2);
        EXPECT_NEAR(Velocity(person()).z, 3.0f, 1e-4f) << "the stop was ended";
    }
}

// At take-off the body box starts far aside, off the fight line on the side of the facing,
// and slides back under the body in 0.6 s of physics time.
TEST_F(ForcesTest, TheJumpsBodyBoxSlidesBackUnderTheBody) {
    for (Player* fighter : {&person(), &opponent()}) {
        SCOPED_TRACE(fighter == &person() ? "facing +z" : "facing -z");
        Float(*fighter);
        const float facing = static_cast<float>(fighter->mainDirection);
        const glm::vec3 rest = fighter->bodyBox->centre();
        fighter->EventJump();
        EXPECT_EQ(fighter->bodyBox->centre(), glm::vec3(10.0f * facing, rest.y, rest.z));
        RunGameSeconds(0.3);
        EXPECT_NEAR(fighter->bodyBox->centre().x, 5.0f * facing, 0.35f);
        EXPECT_EQ(fighter->bodyBox->centre().y, rest.y);
        RunGameSeconds(0.32);
        EXPECT_EQ(fighter->bodyBox->centre(), rest);
    }
}

// Attacking into the other body edges the attacker back 0.05 every physics step, away from
// the opponent; without the touch nothing moves it.
TEST_F(ForcesTest, AttackingAgainstTheOtherBodyEdgesBack) {
    struct Case {
        Player* fighter;
        bool isTouching;
        float moved;  // along +z in 0.2 s
    };
    for (const Case& c : {Case{&person(), true, -0.5f}, Case{&opponent(), true, 0.5f}, Case{&person(), false, 0.0f}}) {
        SCOPED_TRACE(std::string(c.fighter == &person() ? "facing +z" : "facing -z") + (c.isTouching ? "" : ", apart"));
        Place(person(), -3.0f);
        Place(opponent(), 3.0f);
        RunGameSeconds(0.1);
        Hold(*c.fighter, "Attack1");
        c.fighter->isAnimationAttack = true;
        c.fighter->isTouchBody = c.isTouching;
        const float start = Z(*c.fighter);
        RunGameSeconds(0.2);
        EXPECT_NEAR(Z(*c.fighter) - start, c.moved, 1e-3f);
        c.fighter->isAnimationAttack = false;
        c.fighter->isTouchBody = false;
        Hold(*c.fighter, "Idle");
        c.fighter->animator->SetSpeed(1.0f);
    }
}
