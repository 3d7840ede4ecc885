#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/fighter/GamepadLayout.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"
#include "game/scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The game's real scenes on a headless engine with every system a match uses, an
// in-memory preference store and a seeded random source, stepped at 1/120 s a frame.
class GameplayFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 120.0;

    // On an in-memory store unless given one (a file's, to look at what reaches the disk).
    explicit GameplayFixture(std::unique_ptr<engine::PreferenceStore> given = engine::PreferenceStore::InMemory())
        : store(std::move(given)) {
        engine::PreferenceStore::SetCurrent(store.get());
        engine::Screen::SetSize({1920, 1080});
        input.SetWindowSize(1920, 1080);
        input.SetGamepadBindings(game::GamepadLayout(game::GamepadUse::Menus));
        engine.AddSystem(input);
        engine.AddSystem(ui);
        engine.AddSystem(animation);
        engine.AddSystem(*store);
        engine::Random::Shared().Seed(7);
        game::RegisterScenes(engine.scenes());
    }
    ~GameplayFixture() override {
        engine.Shutdown();
        engine::PreferenceStore::SetCurrent(nullptr);
    }

    engine::PreferenceStore& prefs() { return *store; }
    game::GameManager& match() { return *game::GameManager::Instance; }

    // Builds "Gameplay" as the first scene of a run; the first frame has not run yet.
    void LoadGameplay() { engine.LoadSceneNow("Gameplay"); }
    void Training(int enemy = 3) {
        prefs().SetString("TypeGame", "Training");
        prefs().SetInt("IDEnemyTraining", enemy);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    // Runs frames until `done` holds, at most `maxFrames`; true if it came to hold.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Frames until the opening banner has played and the fighters are released.
    void PlayOpening() { ASSERT_TRUE(RunUntil([this] { return !match().isOpening; })); }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // A pointer pressed on and released from a UI object's centre, a frame each.
    void PointerDown(const std::string& path, int id = 1) {
        input.SimulatePointerDown(id, engine::Canvas::WindowFromScreen(Centre(path)));
        Frame();
    }
    void PointerUp(const std::string& path, int id = 1) {
        input.SimulatePointerUp(id, engine::Canvas::WindowFromScreen(Centre(path)));
        Frame();
    }
    void Tap(const std::string& path) {
        PointerDown(path);
        PointerUp(path);
    }
    // A held pointer moved onto a point of the screen (pixels, y up), a frame.
    void PointerMove(glm::vec2 screen, int id = 1) {
        input.SimulatePointerMove(id, engine::Canvas::WindowFromScreen(screen));
        Frame();
    }
    glm::vec2 Centre(const std::string& path) {
        return Find(path).GetComponent<engine::RectTransform>()->screenRect().center();
    }

    // Declared first, so the store outlives the engine and the systems it calls.
    std::unique_ptr<engine::PreferenceStore> store;
    engine::Input input;
    engine::UISystem ui;
    engine::Animation animation;
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
};
