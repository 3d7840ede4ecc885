/*
 * Gives physics tests a running engine and world, builders for common objects, and a recorder that
 * turns physics callbacks into lines of text. A test builds objects, attaches recorders where it
 * wants to listen, steps, and compares the lines. The recorders of a scene write to one shared
 * log, so its order is the order in which their callbacks ran.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// Writes "<label> <report> <other object>" for every physics report it hears.
class ReportRecorder : public engine::Component {
public:
    ReportRecorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}

    // Overwritten by begin, stay and end alike, and left alone by triggers. It points at live
    // objects, so do not follow its pointers once those are destroyed.
    engine::Contact lastContact;

    void OnContactBegin(const engine::Contact& contact) override { Contact("begin", contact); }
    void OnContactStay(const engine::Contact& contact) override { Contact("stay", contact); }
    void OnContactEnd(const engine::Contact& contact) override { Contact("end", contact); }
    void OnTriggerBegin(engine::Collider& other) override { Write("triggerBegin", other.gameObject()); }
    void OnTriggerStay(engine::Collider& other) override { Write("triggerStay", other.gameObject()); }
    void OnTriggerEnd(engine::Collider& other) override { Write("triggerEnd", other.gameObject()); }

private:
    void Contact(const char* report, const engine::Contact& contact) {
        lastContact = contact;
        Write(report, *contact.gameObject);
    }
    void Write(const char* report, const engine::GameObject& other) {
        log_.push_back(label_ + " " + report + " " + other.name());
    }
    std::vector<std::string>& log_;
    std::string label_;
};

// An engine with a physics world, stepped one fixed step per frame, and builders for the
// usual objects. `log` outlives the engine, which destroys the recorders.
class PhysicsScene : public ::testing::Test {
protected:
    using Reports = std::vector<std::string>;

    Reports log;
    engine::Engine engine;
    // Declared after the engine it is built from, and so destroyed before it.
    engine::PhysicsWorld world{engine};

    // Runs whole frames of one fixed step each.
    void Step(int steps = 1) {
        const auto before = engine.timeState().fixedStepCount;
        for (int i = 0; i < steps; ++i) engine.RunFrame(engine::Time::kFixedStep);
        // Catches a frame that ran no fixed step or several, which would otherwise show up as
        // puzzling positions. A failure leaves this function only, not the calling test.
        ASSERT_EQ(engine.timeState().fixedStepCount, before + static_cast<unsigned>(steps));
    }

    // Steps and returns what was reported during them.
    Reports StepAndTake(int steps = 1) {
        // Drops lines left over from earlier steps, so the result covers just these ones.
        log.clear();
        Step(steps);
        return std::exchange(log, {});
    }

    // A static floor whose top is at y = 0.
    engine::GameObject* Ground(const char* name = "Ground") {
        // Static because it gets no rigidbody.
        return Box(name, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    }

    engine::GameObject* Box(const char* name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        // The size goes to the collider, which leaves the transform's scale free for tests to set.
        object->AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }

    engine::GameObject* Ball(const char* name, const glm::vec3& position, float radius = 0.5f) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<engine::SphereCollider>().SetRadius(radius);
        return object;
    }

    static engine::Rigidbody& Body(engine::GameObject* object, bool gravity = true) {
        auto& body = object->AddComponent<engine::Rigidbody>();
        body.SetUseGravity(gravity);
        return body;
    }

    ReportRecorder& Record(engine::GameObject* object) {
        // A further call on the same object adds a second recorder, and both then write under the
        // same label.
        return object->AddComponent<ReportRecorder>(log, object->name());
    }
};
