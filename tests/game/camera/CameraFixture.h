#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Screen.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/MatchCameraRig.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

// A headless engine with the animation system, the match camera rig as the gameplay scene
// builds it, the scene's post-processing volume and two stand-in fighters. The fighters'
// Player components only carry data: they stay disabled, so their own set-up (which needs
// the whole match) never runs, and the test moves them and sets their jump flags by hand.
class CameraTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 120.0;

    CameraTest() {
        engine::Screen::SetSize({1280, 720});
        engine.AddSystem(animation);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        // The match controller is never created (its object stays inactive); it only
        // names the fighters, as the real one has done before the camera's first frame.
        engine::GameObject* holder = engine::GameObject::Create("GameManager");
        holder->SetActive(false);
        match = &holder->AddComponent<game::GameManager>();
        game::GameManager::Instance = match;
        person = &MakeFighter("Person", -3.0f, 1);
        opponent = &MakeFighter("Opponent", 3.0f, -1);
        match->player = person;
        match->enemy = opponent;

        volume = &engine::GameObject::Create("PostProcessing")->AddComponent<engine::PostProcessVolume>();
        volume->depthOfField.focusDistance = game::kMatchCameraDistance;
        camera = &game::BuildMatchCameraRig();
        rig = &camera->transform().parent()->gameObject();
    }
    ~CameraTest() override {
        game::GameManager::Instance = nullptr;
        engine::Log::SetSink({});
    }

    // Ends the opening on the first frame, as if it had just played.
    void SkipOpening() {
        camera->gameObject().GetComponent<engine::Animator>()->Play("Opening", 0.995f);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    static void Place(game::Player& fighter, float z, float y = 0.0f) { fighter.transform().SetPosition({0.0f, y, z}); }

    engine::Transform& Rig() const { return rig->transform(); }
    float Size() const { return camera->camera()->orthographicSize; }
    // Where a point of the world lands on screen: 0 to 1 across and up the view.
    glm::vec2 OnScreen(const glm::vec3& world) const { return glm::vec2(camera->camera()->WorldToViewportPoint(world)); }
    glm::vec3 CameraLocal() const { return camera->transform().localPosition(); }

    // Angle in degrees between two rotations.
    static float DegreesBetween(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
    static glm::quat MatchView() { return glm::quat(glm::radians(glm::vec3(7.0f, 270.0f, 0.0f))); }

    // Adds the close-up marker "PositionHeavy<index + 1>_<facing>" to a fighter.
    static engine::Transform& AddCloseUpMarker(game::Player& fighter, int index, const glm::vec3& position,
                                               const glm::vec3& eulerDegrees) {
        const std::string name =
            "PositionHeavy" + std::to_string(index + 1) + "_" + std::to_string(fighter.mainDirection);
        engine::GameObject* marker = engine::GameObject::Create(name, &fighter.transform());
        marker->transform().SetPosition(position);
        marker->transform().SetEulerAngles(eulerDegrees);
        return marker->transform();
    }

    // What a fighter does to take the camera for a close-up on `marker`, up to the moment it
    // holds the rig there.
    void TakeForCloseUp(game::Player& fighter, int index, engine::Transform& marker) {
        camera->StartCloseUp(fighter, index);
        for (int frame = 0; frame < 60 && !camera->isDoneStatic; ++frame) Frames(1);
        ASSERT_TRUE(camera->isDoneStatic);
        EXPECT_LT(DegreesBetween(Rig().rotation(), marker.rotation()), 0.01f) << "the move turns the rig to the marker";
        camera->HoldCloseUp(fighter, index);
        EXPECT_EQ(Rig().parent(), &marker);
    }
    // The fighter lets go of the camera.
    void GiveBack() { camera->EndCloseUp(); }

    std::vector<std::string> errors;
    engine::Animation animation;  // declared before the engine, which is torn down first
    engine::Engine engine;
    game::GameManager* match = nullptr;
    game::Player* person = nullptr;
    game::Player* opponent = nullptr;
    engine::PostProcessVolume* volume = nullptr;
    game::CameraFollow* camera = nullptr;
    engine::GameObject* rig = nullptr;

private:
    static std::shared_ptr<const engine::AnimatorController> FighterController() {
        static const auto controller = engine::AnimatorController::Parse(
            R"({"parameters": {"IsGround": true}, "defaultState": "Idle",
                "states": [{"name": "Idle", "clip": "Still", "loop": true}],
                "clips": {"Still": {"length": 1}}})",
            "stand-in fighter");
        return controller;
    }

    static game::Player& MakeFighter(const char* name, float z, int facing) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition({0.0f, 0.0f, z});
        auto& animator = object->AddComponent<engine::Animator>(FighterController());
        auto& fighter = object->AddComponent<game::Player>();
        fighter.SetEnabled(false);
        fighter.animator = &animator;
        fighter.mainDirection = facing;
        return fighter;
    }
};
