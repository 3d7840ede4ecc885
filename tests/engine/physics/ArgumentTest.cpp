/*
 * Checks that physics setters and a raycast refuse senseless values, such as a negative size, NaN
 * or infinity, by logging exactly one error and changing nothing. A case makes one bad call on a
 * new object while a log sink collects errors, then its state is checked after a few simulation
 * steps. The sink must be in place before the call and taken off before the vector it fills is
 * gone.
 */
#include "PhysicsScene.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <limits>

using namespace engine;

namespace {
// NaN is unequal to everything, itself included, so if one slipped into a stored value the ==
// checks below would fail.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// call makes the one bad call on the crate, and unchanged compares the affected value with what it
// was before.
struct BadArgumentCase {
    const char* name;
    std::function<void(GameObject&)> call;
    const char* mentions;                        // a word the message must hold besides the object's path
    std::function<bool(GameObject&)> unchanged;  // after a few steps
};

// Uses WithParamInterface instead of TestWithParam because PhysicsScene already brings in
// ::testing::Test, and a second copy of that base would be ambiguous.
class BadArguments : public PhysicsScene, public ::testing::WithParamInterface<BadArgumentCase> {
protected:
    std::vector<std::string> errors;
    void SetUp() override {
        // The sink captures this, so TearDown has to take it off before the fixture is destroyed.
        // Lines are stored as strings because a string_view does not own its characters.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { Log::SetSink({}); }
};
}  // namespace

TEST_P(BadArguments, AreRefusedWithAMessageAndChangeNothing) {
    GameObject* holder = GameObject::Create("Holder");
    // The crate gets a parent so that its path, Holder/Crate, differs from its bare name and the
    // message can be checked for the full path.
    GameObject* object = GameObject::Create("Crate", &holder->transform());
    object->AddComponent<BoxCollider>();
    object->AddComponent<SphereCollider>();
    // With gravity off the crate stays at the origin, so any movement after the steps comes from
    // the refused value.
    object->AddComponent<Rigidbody>().SetUseGravity(false);

    GetParam().call(*object);
    // This must be an ASSERT, since front() on an empty vector is undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("Holder/Crate"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(GetParam().mentions), std::string::npos) << errors.front();
    Step(3);
    EXPECT_TRUE(GetParam().unchanged(*object));
    EXPECT_EQ(object->transform().position(), glm::vec3(0.0f)) << "the simulation was not poisoned";
}

// The expected values are those of a newly added component: mass 1, box size 1 and radius 0.5,
// with zero velocity and centre. An impulse shows up as a change in velocity, so the force case
// checks that.
INSTANTIATE_TEST_SUITE_P(
    Setters, BadArguments,
    ::testing::Values(
        BadArgumentCase{"NegativeMass", [](GameObject& o) { o.GetComponent<Rigidbody>()->SetMass(-1.0f); }, "mass",
                        [](GameObject& o) { return o.GetComponent<Rigidbody>()->mass() == 1.0f; }},
        BadArgumentCase{"ZeroMass", [](GameObject& o) { o.GetComponent<Rigidbody>()->SetMass(0.0f); }, "mass",
                        [](GameObject& o) { return o.GetComponent<Rigidbody>()->mass() == 1.0f; }},
        BadArgumentCase{"NaNVelocity",
                        [](GameObject& o) {
                            o.GetComponent<Rigidbody>()->SetVelocity({kNaN, 0.0f, 0.0f});
                        },
                        "velocity",
                        [](GameObject& o) { return o.GetComponent<Rigidbody>()->velocity() == glm::vec3(0.0f); }},
        BadArgumentCase{"InfiniteForce",
                        [](GameObject& o) {
                            o.GetComponent<Rigidbody>()->AddForce({0.0f, kInf, 0.0f}, ForceMode::Impulse);
                        },
                        "force",
                        [](GameObject& o) { return o.GetComponent<Rigidbody>()->velocity() == glm::vec3(0.0f); }},
        BadArgumentCase{"NegativeSize",
                        [](GameObject& o) {
                            o.GetComponent<BoxCollider>()->SetSize({1.0f, -2.0f, 1.0f});
                        },
                        "size", [](GameObject& o) { return o.GetComponent<BoxCollider>()->size() == glm::vec3(1.0f); }},
        BadArgumentCase{"NaNRadius", [](GameObject& o) { o.GetComponent<SphereCollider>()->SetRadius(kNaN); }, "radius",
                        [](GameObject& o) { return o.GetComponent<SphereCollider>()->radius() == 0.5f; }},
        BadArgumentCase{"InfiniteCentre",
                        [](GameObject& o) {
                            o.GetComponent<BoxCollider>()->SetCentre({kInf, 0.0f, 0.0f});
                        },
                        "centre",
                        [](GameObject& o) { return o.GetComponent<BoxCollider>()->centre() == glm::vec3(0.0f); }}),
    [](const auto& testCase) { return testCase.param.name; });

// A zero vector has no direction and cannot be normalised, so the result is empty and an error is
// logged.
TEST_F(PhysicsScene, RaycastWithNoDirectionIsRefused) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Ground();
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, glm::vec3(0.0f)).has_value());
    // The sink refers to the local errors vector. It is removed before the checks because a failed
    // ASSERT_EQ returns at once and would leave it pointing at a dead variable.
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("direction"), std::string::npos);
}
