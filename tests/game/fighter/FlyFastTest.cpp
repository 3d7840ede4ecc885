#include "PowerMovesFixture.h"

#include "engine/render/ParticleSystem.h"
#include "game/content/characters/FighterRig.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using game::Player;

class FlyFastTest : public PowerMovesFixture {
protected:
    void SetUp() override {
        PowerMovesFixture::SetUp();
        Apart();
    }
    // Where the fighter's body (child 0) points its head, in the world: its own +y, through
    // the mirror a fighter facing -1 stands in.
    static glm::vec3 HeadDirection(const Player& fighter) {
        const engine::Transform& body = *fighter.transform().GetChild(0);
        return glm::normalize(glm::mat3(body.localToWorld())[1]);
    }
    static const engine::Transform& Node(const Player& fighter, const char* name) {
        return *fighter.transform().Find(name);
    }
};

// The dash hops and lunges once, lays the body along its line within a tenth of a second,
// then flies at 40 m/s at the opponent's feet, head first; once it has ended the body stands
// up again and the glow in its hands goes out. Either fighter, either facing.
TEST_F(FlyFastTest, TheDashLiftsAimsAndHomesIn) {
    for (Player* dasher : {&person(), &opponent()}) {
        SCOPED_TRACE(dasher == &person() ? "facing +1" : "facing -1");
        Player& target = dasher == &person() ? opponent() : person();
        Apart();
        const float facing = static_cast<float>(dasher->mainDirection);
        dasher->energyFlyFast = 100.0f;
        dasher->isFlyFastSkill = true;
        Frame();  // the dash starts, and its clip gives the lift at once
        ASSERT_EQ(State(*dasher), "FlyFast");
        ASSERT_FALSE(dasher->isAddForceForFlyFast);
        dasher->AddForceForFlyFast();  // a second call lifts no more
        RunSteps(1);
        // One step of force on 2 kg: 350 up is 3.5 m/s (less one step of gravity), 200 along 2 m/s.
        EXPECT_NEAR(dasher->rig->velocity().y, 3.5f - 9.81f * 0.02f, 0.01f) << "the hop";
        EXPECT_NEAR(dasher->rig->velocity().z, 2.0f * facing, 0.01f) << "the lunge";

        ASSERT_TRUE(RunUntil([dasher] { return dasher->isDoneFirstLookAt; }, 60));
        Frame();
        const glm::vec3 toFeet = Node(target, game::FighterNodes::kFlyFastTarget).position() - dasher->transform().position();
        EXPECT_NEAR(glm::length(dasher->rig->velocity()), 40.0f, 0.5f);
        EXPECT_GT(glm::dot(glm::normalize(dasher->rig->velocity()), glm::normalize(toFeet)), 0.99f);
        const engine::Transform& body = *dasher->transform().GetChild(0);
        const glm::vec3 toHead = Node(target, game::FighterNodes::kLookAt).position() - body.position();
        EXPECT_GT(glm::dot(HeadDirection(*dasher), glm::normalize(toHead)), 0.99f) << "head first";

        ASSERT_TRUE(RunUntil([dasher] { return !dasher->isLookAt; }, 120));
        Frame();
        EXPECT_EQ(body.localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "upright again";
        ASSERT_NE(dasher->magicFlash, nullptr);
        EXPECT_FALSE(dasher->magicFlash->isEmitting());
        FinishHit(target);
        ASSERT_TRUE(RunUntil([this] { return State(person()) == "Idle" && State(opponent()) == "Idle"; }, 600));
    }
}

// A frozen fighter is not steered: its dash stops where the freeze caught it.
TEST_F(FlyFastTest, AFreezeStopsTheSteering) {
    person().energyFlyFast = 100.0f;
    person().isFlyFastSkill = true;
    ASSERT_TRUE(RunUntil([this] { return person().isDoneFirstLookAt; }, 60));
    person().isDisableAll = true;
    person().rig->SetUseGravity(false);
    person().rig->SetVelocity(glm::vec3(0.0f));
    Frame(3);
    EXPECT_EQ(person().rig->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(person().isLookAt);
}

// A dash cut short before its clip ends it is over: a blow that stops it mid-flight leaves
// the fighter to fall where the knockback throws it, no longer homing in on the opponent.
TEST_F(FlyFastTest, ADashCutShortByABlowStopsHomingIn) {
    person().energyFlyFast = 100.0f;
    person().isFlyFastSkill = true;
    ASSERT_TRUE(RunUntil([this] { return person().isDoneFirstLookAt; }, 60));
    Hold(opponent(), "Attack1", 0.45f);
    Frame();
    opponent().animator->SetSpeed(1.0f);
    person().OnTriggerStay(*opponent().attackBox);  // the jab meets the dash
    FinishHit(person());
    Frame();
    EXPECT_FALSE(person().isFlyFast);
    EXPECT_FALSE(person().isLookAt);
    EXPECT_LT(glm::length(person().rig->velocity()), 20.0f) << "no longer flying at the opponent";
    ASSERT_TRUE(RunUntil([this] { return Param(person(), "IsGround") && Y(person()) < 0.05f; }, 360)) << "it falls";
    RunGameSeconds(0.5);
    EXPECT_LT(glm::length(person().rig->velocity()), 1.0f) << "and stays down";
}
