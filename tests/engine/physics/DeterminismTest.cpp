/*
 * Runs one physics scene twice in the same process and demands that the sampled poses agree to the
 * last bit. RunScene builds a new world of falling, pushed and swept bodies, steps it 1000 times
 * and returns the poses as raw integers, with the trigger zone's log count at the end. The test
 * shifts heap addresses between the runs, so that results depending on pointer order can show up.
 */
#include "PhysicsScene.h"

#include <bit>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {
// Pushes its body along a fixed pattern, and slides its box's centre, every fixed step.
struct Pusher : Component {
    int step = 0;
    void OnFixedStep() override {
        ++step;
        if (step % 7 == 0) gameObject().GetComponent<Rigidbody>()->AddForce({30.0f, 80.0f, -10.0f});
        if (step % 50 == 0) gameObject().GetComponent<Rigidbody>()->AddForce({-2.0f, 0.0f, 1.0f}, ForceMode::Impulse);
        // The centre slides along z from 0 to 0.18 in steps of 0.02, then snaps back to 0 at
        // multiples of 10.
        gameObject().GetComponent<BoxCollider>()->SetCentre({0.0f, 0.0f, 0.2f * static_cast<float>(step % 10) / 10.0f});
    }
};

// Moves a kinematic paddle back and forth by writing its transform.
struct Sweeper : Component {
    int step = 0;
    void OnFixedStep() override {
        ++step;
        // x climbs from -3 to 2.94 in steps of 0.06 and returns to -3 in one step at multiples of
        // 100.
        const float x = static_cast<float>((step % 100) - 50) * 0.06f;
        transform().SetPosition({x, 0.4f, 0.0f});
    }
};

// Every body's pose, bit for bit, after every 10th of 1000 fixed steps in a fresh world.
std::vector<std::uint32_t> RunScene() {
    // Declared before the engine and the world so that it is destroyed after them, since the
    // zone's recorder is given this log.
    std::vector<std::string> log;
    Engine engine;
    PhysicsWorld world(engine);
    auto box = [](const char* name, glm::vec3 position, glm::vec3 size) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<BoxCollider>().SetSize(size);
        return object;
    };
    box("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    box("Wall", {4.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 6.0f});
    GameObject* zone = box("Zone", {-3.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
    zone->GetComponent<Collider>()->SetTrigger(true);
    zone->AddComponent<ReportRecorder>(log, "Zone");

    std::vector<GameObject*> bodies;
    // Crates differ in place, size, tilt and mass: the first has side 0.5 and mass 1 at height 1,
    // the last side 1.0 and mass 6 at height 6.5.
    for (int i = 0; i < 6; ++i) {
        GameObject* crate = box(
            "Crate",
            {-1.5f + 0.6f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 0.1f * static_cast<float>(i)},
            glm::vec3(0.5f + 0.1f * static_cast<float>(i)));
        crate->transform().SetEulerAngles({10.0f * static_cast<float>(i), 25.0f, 5.0f});
        crate->AddComponent<Rigidbody>().SetMass(1.0f + static_cast<float>(i));
        bodies.push_back(crate);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition({0.5f * static_cast<float>(i), 4.0f + static_cast<float>(i), -1.0f});
        ball->AddComponent<SphereCollider>().SetRadius(0.3f);
        ball->AddComponent<Rigidbody>().SetVelocity({1.0f - static_cast<float>(i), 0.0f, 0.5f});
        bodies.push_back(ball);
    }
    GameObject* fighter = box("Fighter", {-2.0f, 0.6f, 1.5f}, {0.6f, 1.2f, 0.6f});
    fighter->AddComponent<Rigidbody>().SetFreezeRotation({true, true, true});
    fighter->AddComponent<Pusher>();
    bodies.push_back(fighter);
    GameObject* paddle = box("Paddle", {0.0f, 0.4f, 0.0f}, {0.3f, 0.8f, 3.0f});
    paddle->AddComponent<Rigidbody>().SetKinematic(true);
    paddle->AddComponent<Sweeper>();

    std::vector<std::uint32_t> poses;
    for (int step = 1; step <= 1000; ++step) {
        // The frame lasts exactly one fixed step, so frames and fixed steps advance together.
        engine.RunFrame(Time::kFixedStep);
        if (step % 10 != 0) continue;
        for (GameObject* body : bodies) {
            const glm::vec3 p = body->transform().position();
            const glm::quat q = body->transform().rotation();
            // Comparing bits is stricter than comparing floats, as it tells 0.0 from -0.0. Ten
            // bodies with seven values give 70 entries a sample, or 7000 over the run; the paddle
            // is left out.
            for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
                poses.push_back(std::bit_cast<std::uint32_t>(value));
        }
    }
    poses.push_back(static_cast<std::uint32_t>(log.size()));
    return poses;
}
}  // namespace

TEST(PhysicsDeterminism, ThousandStepsRunTwiceGiveTheSamePosesBitForBit) {
    const std::vector<std::uint32_t> first = RunScene();
    // Shift the heap so the second run's objects sit at other addresses.
    std::vector<std::unique_ptr<char[]>> padding;
    // The blocks, from 37 to 7363 bytes, stay allocated through the second run, so it cannot reuse
    // their memory.
    for (int i = 1; i < 200; ++i) padding.push_back(std::make_unique<char[]>(static_cast<std::size_t>(i * 37)));
    const std::vector<std::uint32_t> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // The size stands for "no difference". An index can be traced back: 143 is 2 * 70 + 3, so it
    // means the third sample (step 30), the first crate, and q.w.
    std::size_t firstDifference = first.size();
    for (std::size_t i = 0; i < first.size() && firstDifference == first.size(); ++i)
        if (first[i] != second[i]) firstDifference = i;
    EXPECT_EQ(firstDifference, first.size()) << "runs part at value " << firstDifference;
    // Guards against an empty success: two runs in which the zone reported nothing would also
    // match.
    EXPECT_GT(first.back(), 0u) << "the trigger zone heard something";
}
