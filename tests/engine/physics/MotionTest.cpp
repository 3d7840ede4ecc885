/*
 * Checks how rigid bodies move: free fall, force modes, kinematic and frozen bodies, teleports,
 * switching off, and the lifetime of the physics world. The tests built on the shared scene place
 * objects, run a number of fixed steps and compare the transform or the velocity with a value
 * worked out by hand. Those values rest on one order within a step: the velocity changes first,
 * then the body moves by the new velocity. The two lifetime tests make their own engine, because
 * they need bodies that exist before or after the world.
 */
#include "PhysicsScene.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {
// Expected values are written in terms of this and follow the engine's step. The step counts do
// not: a shorter step would leave less time for the falls to finish.
constexpr float kStep = Time::kFixedStep;
// A magnitude, so the expressions below subtract it. It has to equal the gravity the world
// applies, or the free-fall checks fail.
constexpr float kG = 9.81f;

struct RestCase {
    const char* name;
    bool sphere;
    float scale;
    float restHeight;  // of the object's centre above the floor
};
class RestAndFall : public PhysicsScene, public ::testing::WithParamInterface<RestCase> {};
}  // namespace

TEST_P(RestAndFall, FallsUnderGravityAndComesToRestOnTheFloor) {
    const RestCase& c = GetParam();
    Ground();
    GameObject* object = c.sphere ? Ball("Body", {0.0f, 3.0f, 0.0f}) : Box("Body", {0.0f, 3.0f, 0.0f});
    // Scaled after the collider was added, so the collider has to follow the transform's scale.
    object->transform().SetLocalScale(glm::vec3(c.scale));
    Rigidbody& body = Body(object);

    // One step of 0.02 s per fixed step: after n steps from rest, y = y0 - g dt^2 n (n + 1) / 2.
    Step(10);
    // n = 10 gives 10 * 11 / 2 = 55, a drop of 9.81 * 0.0004 * 55 = 0.216. The centre is then at
    // about 2.784, still clear of the floor.
    EXPECT_NEAR(object->transform().position().y, 3.0f - kG * kStep * kStep * 55.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, -kG * kStep * 10.0f, 1e-4f);

    // The longest drop, 2.75 for the small sphere, takes about 0.75 s. All 150 steps last 3 s,
    // which leaves over 2 s to settle.
    Step(140);
    EXPECT_NEAR(object->transform().position().y, c.restHeight, 0.01f);
    EXPECT_NEAR(object->transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(body.velocity()), 0.02f);
}

// The lambda supplies the last part of each test's name, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, RestAndFall,
                         ::testing::Values(RestCase{"Box", false, 1.0f, 0.5f}, RestCase{"Sphere", true, 1.0f, 0.5f},
                                           RestCase{"ScaledBox", false, 2.0f, 1.0f},
                                           RestCase{"ScaledSphere", true, 0.5f, 0.25f}),
                         [](const auto& testCase) { return testCase.param.name; });

namespace {
// Continuous acts over the step, 10 / 2 * 0.02 = 0.1. Impulse is divided by the mass alone, 10 / 2
// = 5. VelocityChange ignores the mass and gives 10.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedDv;  // for a force of 10 on a mass of 2
};
class ForceModes : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};
}  // namespace

TEST_P(ForceModes, ChangeTheVelocityOnceAtTheNextStep) {
    GameObject* object = Box("Body", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = Body(object, false);
    body.SetMass(2.0f);
    body.SetVelocity({1.0f, 0.0f, 0.0f});

    body.AddForce({0.0f, 0.0f, 10.0f}, GetParam().mode);
    EXPECT_EQ(body.velocity(), glm::vec3(1.0f, 0.0f, 0.0f)) << "nothing happens before the step";
    Step();
    EXPECT_NEAR(body.velocity().z, GetParam().expectedDv, 1e-6f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f) << "the set velocity stays beside the change";
    // The body moves by the velocity it has after the push, for Continuous 0.1 * 0.02 = 0.002.
    // Moving by the old velocity would leave z at 0.
    EXPECT_NEAR(object->transform().position().z, GetParam().expectedDv * kStep, 1e-6f);

    Step();
    EXPECT_NEAR(body.velocity().z, GetParam().expectedDv, 1e-6f) << "applied once only";

    // Two calls before one step add up.
    body.AddForce({0.0f, 0.0f, 10.0f}, GetParam().mode);
    body.AddForce({0.0f, 0.0f, 10.0f}, GetParam().mode);
    Step();
    // One push is already in the velocity and two are new, so three in all: 0.3, 15 or 30
    // depending on the mode.
    EXPECT_NEAR(body.velocity().z, 3.0f * GetParam().expectedDv, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Continuous", ForceMode::Continuous, 10.0f / 2.0f * kStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(PhysicsScene, ForceAddedAfterTheVelocityIsZeroedStillActs) {
    // A jump zeroes the velocity and then pushes; the push must survive the zeroing.
    Rigidbody& body = Body(Box("Body", {0.0f, 5.0f, 0.0f}), false);
    body.SetVelocity({3.0f, 3.0f, 3.0f});
    body.AddForce({0.0f, 100.0f, 0.0f});
    // Setting the velocity replaces the current one but must leave the waiting force alone. The
    // step then starts from zero and adds 100 * 0.02 = 2, which takes a default mass of 1 for
    // granted.
    body.SetVelocity(glm::vec3(0.0f));
    Step();
    EXPECT_NEAR(body.velocity().y, 100.0f * kStep, 1e-6f);
    EXPECT_EQ(body.velocity().x, 0.0f);
}

TEST_F(PhysicsScene, BodyLongAtRestStillAnswersToItsVelocity) {
    // A fighter may stand still for seconds and then walk off.
    Ground();
    GameObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    Rigidbody& body = Body(crate);
    // Six seconds of rest, long enough for a physics engine that puts idle bodies to sleep to have
    // done so.
    Step(300);
    body.SetVelocity({2.0f, 0.0f, 0.0f});
    Step();
    // Without friction it would move 2 * 0.02 = 0.04. Asking for half of that leaves room for the
    // floor's grip.
    EXPECT_GT(crate->transform().position().x, 0.02f);
}

TEST_F(PhysicsScene, WithoutGravityABodyStaysExactlyWhereItIs) {
    GameObject* object = Box("Body", {1.0f, 2.0f, 3.0f});
    Body(object, false);
    Step(50);
    // The comparison is exact: passing the pose through the simulation must not add rounding, or
    // idle objects would drift.
    EXPECT_EQ(object->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(PhysicsScene, KinematicBodyIgnoresGravityAndForcesAndMovesOnlyWithItsTransform) {
    GameObject* platform = Box("Platform", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    Rigidbody& platformBody = Body(platform);
    platformBody.SetKinematic(true);
    // The platform's top is at 0.5, so the crate starts 0.2 above it and rests with its centre at
    // 1.0.
    GameObject* crate = Box("Crate", {0.0f, 1.2f, 0.0f});
    Body(crate);

    platformBody.SetVelocity({5.0f, 0.0f, 0.0f});
    platformBody.AddForce({0.0f, 1000.0f, 0.0f}, ForceMode::Impulse);
    Step(60);
    EXPECT_EQ(platform->transform().position(), glm::vec3(0.0f));
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.01f) << "the crate rests on the platform";

    platform->transform().SetPosition({100.0f, 0.0f, 0.0f});
    Step(10);
    EXPECT_EQ(platform->transform().position(), glm::vec3(100.0f, 0.0f, 0.0f));
    // Ten steps of free fall take 0.216 off 1.0, which leaves about 0.784.
    EXPECT_LT(crate->transform().position().y, 0.9f) << "the platform left, so the crate falls";

    // The velocity it was given is kept for when it becomes dynamic; the ignored impulse is not.
    platformBody.SetUseGravity(false);
    // Gravity has to be off before this, or the first dynamic step would pull y below 0 and break
    // the exact check.
    platformBody.SetKinematic(false);
    Step();
    EXPECT_NEAR(platform->transform().position().x, 100.0f + 5.0f * kStep, 1e-4f);
    EXPECT_EQ(platform->transform().position().y, 0.0f);
}

TEST_F(PhysicsScene, WritingTheTransformTeleportsADynamicBodyThatKeepsItsVelocity) {
    GameObject* object = Ball("Ball", {0.0f, 50.0f, 0.0f});
    Rigidbody& body = Body(object);
    Step(10);
    const float falling = body.velocity().y;

    object->transform().SetPosition({5.0f, 10.0f, -2.0f});
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    object->transform().SetRotation(turned);
    Step();
    // A quaternion and its negative are the same turn but give a dot product of -1, so the sign
    // has to be kept as well.
    EXPECT_NEAR(glm::dot(object->transform().rotation(), turned), 1.0f, 1e-6f) << "the rotation is taken too";
    const float expected = falling - kG * kStep;
    EXPECT_NEAR(body.velocity().y, expected, 1e-4f);
    // The fall goes on from the new place: -1.962 - 0.196 = -2.158, and 10 - 2.158 * 0.02 = 9.957.
    EXPECT_NEAR(object->transform().position().y, 10.0f + expected * kStep, 1e-4f);
    EXPECT_EQ(object->transform().position().x, 5.0f);
    EXPECT_EQ(object->transform().position().z, -2.0f);
}

TEST_F(PhysicsScene, TeleportOfAParentCarriesAChildBody) {
    // The body's world pose is what counts, also when a parent is what moved.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* object = Box("Body", {0.0f, 0.0f, 0.0f});
    object->transform().SetParent(&holder->transform());
    Body(object, false);
    // Simulates the body at the origin first, so the parent's later move has to be noticed as a
    // change.
    Step();
    holder->transform().SetPosition({0.0f, 0.0f, 7.0f});
    Step();
    EXPECT_NEAR(object->transform().position().z, 7.0f, 1e-6f);
    // The ray asks the physics world itself, so the collider must have moved too, not just the
    // transform.
    EXPECT_EQ(Physics::Raycast({0.0f, 5.0f, 7.0f}, {0.0f, -1.0f, 0.0f})->collider, object->GetComponent<Collider>());
}

TEST_F(PhysicsScene, FrozenPositionAxesHoldExactlyAgainstVelocityAndPushes) {
    Ground();
    GameObject* block = Box("Block", {0.0f, 0.5f, 0.0f});
    // Turned, the block has a rotation other than the identity to preserve, and the ball meets it
    // at an angle.
    block->transform().SetEulerAngles({0.0f, 35.0f, 0.0f});
    Rigidbody& blockBody = Body(block);
    blockBody.SetFreezePosition({true, false, true});
    blockBody.SetFreezeRotation({true, true, true});
    blockBody.SetVelocity({4.0f, 0.0f, -4.0f});
    GameObject* ball = Ball("Ball", {-3.0f, 0.5f, 0.0f});
    Rigidbody& ballBody = Body(ball);
    ballBody.SetVelocity({8.0f, 0.0f, 0.0f});
    const glm::quat rotation = block->transform().rotation();

    Step(60);
    EXPECT_EQ(block->transform().position().x, 0.0f);
    EXPECT_EQ(block->transform().position().z, 0.0f);
    EXPECT_EQ(block->transform().rotation(), rotation);
    EXPECT_EQ(blockBody.velocity().x, 0.0f);
    // With nothing in its way and no friction the ball would cover 8 * 1.2 = 9.6 and end far past
    // the block.
    EXPECT_LT(ball->transform().position().x, -0.9f) << "the ball hit the block and could not push it";
}

TEST_F(PhysicsScene, FrozenRotationAxesLeaveOnlyTheFreeOnes) {
    GameObject* object = Box("Body", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = Body(object, false);
    body.SetFreezeRotation({true, false, true});
    body.SetAngularVelocity({1.0f, 2.0f, 3.0f});
    Step(20);
    const glm::quat rotation = object->transform().rotation();
    // 20 steps of 0.02 s at 2 rad/s make 0.8 rad.
    EXPECT_NEAR(glm::angle(rotation), 2.0f * 20.0f * kStep, 1e-3f) << "turned about y at 2 rad/s";
    // A turn purely about y has no x or z part, so any motion leaking through a frozen axis would
    // show here.
    EXPECT_NEAR(rotation.x, 0.0f, 1e-6f);
    EXPECT_NEAR(rotation.z, 0.0f, 1e-6f);
}

TEST_F(PhysicsScene, BodyWithoutCollidersStillFalls) {
    GameObject* object = GameObject::Create("Bare");
    object->transform().SetPosition({0.0f, 10.0f, 0.0f});
    Body(object);
    Step(10);
    EXPECT_NEAR(object->transform().position().y, 10.0f - kG * kStep * kStep * 55.0f, 1e-4f);
}

TEST_F(PhysicsScene, SwitchedOffRigidbodyTakesItsCollidersOutUntilSwitchedOnAgain) {
    Record(Ground());
    GameObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    Rigidbody& body = Body(crate);
    // Lets the contact begin, so that switching the body off has something to end.
    Step(5);

    body.SetEnabled(false);
    EXPECT_EQ(StepAndTake(), (Reports{"Ground end Crate"}));
    // Were the crate's collider still in the world, the ray would meet its top at y = 1 first.
    EXPECT_EQ(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f})->collider->gameObject().name(), "Ground");
    crate->transform().SetPosition({0.0f, 3.0f, 0.0f});
    Step(10);
    EXPECT_EQ(crate->transform().position().y, 3.0f) << "nothing moves it";

    body.SetEnabled(true);
    // The drop of 2.5 takes about 0.71 s of these 2 s.
    Step(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.01f) << "it fell from where it was put";
}

TEST(PhysicsWorldLifetime, BodiesMadeBeforeTheWorldAreSimulated) {
    Engine engine;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({0.0f, 2.0f, 0.0f});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();

    // Built last, the world has to pick up the components that already exist. The crate then drops
    // 1.5 in about 0.55 s of the 2 s run.
    PhysicsWorld world(engine);
    EXPECT_EQ(PhysicsWorld::Current(), &world);
    for (int i = 0; i < 100; ++i) engine.RunFrame(Time::kFixedStep);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.01f);
}

TEST(PhysicsWorldLifetime, WorldMayGoBeforeItsBodies) {
    Engine engine;
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<BoxCollider>();
    auto& body = crate->AddComponent<Rigidbody>();
    {
        PhysicsWorld world(engine);
        engine.RunFrame(Time::kFixedStep);
    }
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    const glm::vec3 position = crate->transform().position();
    engine.RunFrame(Time::kFixedStep);
    EXPECT_EQ(crate->transform().position(), position) << "no world, no steps";
    // From here on the body is changed and destroyed with no world to tell, so neither may depend
    // on one.
    body.SetKinematic(true);
    Destroy(crate);
    engine.RunFrame(Time::kFixedStep);
}

TEST_F(PhysicsScene, FastLandingIsPushedBackOutOfTheFloorWithinAFewSteps) {
    Ground();
    GameObject* object = Box("Lander", {0.0f, 3.0f, 0.0f}, {0.5f, 1.7f, 0.5f});
    Rigidbody& body = Body(object);
    body.SetVelocity({0.0f, -9.5f, 0.0f});  // a jump coming down
    float deepest = 1e9f;
    int stepsBelow = 0;
    for (int step = 0; step < 60; ++step) {
        Step();
        const float bottom = object->transform().position().y - 0.85f;
        deepest = std::min(deepest, bottom);
        // Counts only depths beyond 2 cm, so the slight sinking of a resting body does not add up.
        if (bottom < -0.02f) ++stepsBelow;
    }
    // Unhindered, the bottom would be 2.15 - 1.9 - 0.216 = 0.034 above the floor after 10 steps
    // and 0.199 below it after 11. The limit therefore allows one step into the floor but no
    // second one at that speed.
    EXPECT_GT(deepest, -0.2f) << "a step's travel at most";
    EXPECT_LE(stepsBelow, 3) << "more than 2 cm inside the floor for longer than a glance";
    EXPECT_NEAR(object->transform().position().y, 0.85f, 0.02f);
    EXPECT_GT(body.velocity().y, -0.05f);
    EXPECT_LT(body.velocity().y, 0.05f) << "pushed out without a bounce";
}
