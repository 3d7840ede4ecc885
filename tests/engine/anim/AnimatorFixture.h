#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// An engine with the animation system, the debug log's error lines, and figures with the
// standard skeleton. Frames of 1/16 s keep every normalised time exact in binary.
class AnimatorTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 16.0;

    AnimatorTest() {
        engine.AddSystem(animation);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~AnimatorTest() override { engine::Log::SetSink({}); }

    static std::string AssetPath(const std::string& file) {
        return std::string(STRIKELINE_TEST_DIR) + "/engine/anim/assets/" + file;
    }
    static std::shared_ptr<const engine::AnimatorController> Load(const std::string& file) {
        return engine::AnimatorController::LoadFile(AssetPath(file));
    }

    engine::Animator& MakeFigure(const std::string& name = "Figure",
                                 std::shared_ptr<const engine::AnimatorController> controller = Load("test_controller.json")) {
        engine::GameObject* figure = engine::GameObject::Create(name);
        engine::HumanoidSkeleton::Build(figure->transform());
        return figure->AddComponent<engine::Animator>(std::move(controller));
    }

    // Each named operation appends "name@normalisedTime" to `fired` when its event fires.
    void Record(engine::Animator& animator, std::initializer_list<const char*> names) {
        for (const char* name : names)
            animator.RegisterOperation(name, [this, name, &animator](const engine::AnimationEventArgs&) {
                char line[64];
                std::snprintf(line, sizeof line, "%s@%g", name, animator.normalisedTime());
                fired.emplace_back(line);
            });
    }

    void Frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i) engine.RunFrame(delta);
    }

    // The angle of a rotation made about the x axis alone, in degrees.
    static float DegreesAboutX(const glm::quat& rotation) {
        return glm::degrees(2.0f * std::atan2(rotation.x, rotation.w));
    }
    static engine::Transform& Bone(engine::Animator& animator, const char* name) {
        if (engine::Transform* bone = FindIn(animator.transform(), name)) return *bone;
        ADD_FAILURE() << "no bone " << name;
        return animator.transform();
    }

    std::vector<std::string> errors;
    std::vector<std::string> fired;
    engine::Animation animation;  // declared before the engine, which is torn down first
    engine::Engine engine;

private:
    static engine::Transform* FindIn(engine::Transform& node, const char* name) {
        if (node.gameObject().name() == name) return &node;
        for (int i = 0; i < node.childCount(); ++i)
            if (engine::Transform* found = FindIn(*node.GetChild(i), name)) return found;
        return nullptr;
    }
};
