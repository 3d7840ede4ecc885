#pragma once

#include "game/GameplayFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/sound/SoundGameplayManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// A training round after its opening: both fighters free to move, the opponent's AI doing
// nothing. The fight's sounds are swapped for templates that only note their name.
class MovementFixture : public GameplayFixture {
protected:
    static constexpr float kLeftWall = -18.0f;
    static constexpr float kRightWall = 18.0f;

    void SetUp() override {
        Training();
        LoadGameplay();
        PlayOpening();
        game::SoundGameplayManager& sound = *game::SoundGameplayManager::Instance;
        sound.startJumpSound = Noting("takeOff");
        sound.endJumpSound = Noting("landing");
        sound.activeSkillSound = Noting("activeSkill");
        sound.listPunchSound = {Noting("punch")};
    }

    game::Player& person() { return *match().player; }
    game::Player& opponent() { return *match().enemy; }

    static float Z(const game::Player& fighter) { return fighter.transform().position().z; }
    static float Y(const game::Player& fighter) { return fighter.transform().position().y; }
    static const std::string& State(const game::Player& fighter) { return fighter.animator->currentStateName(); }
    static bool Param(const game::Player& fighter, const char* name) { return fighter.animator->GetBool(name); }

    // Puts a fighter somewhere on the fight line at rest.
    static void Place(game::Player& fighter, float z, float y = 0.0f) {
        fighter.transform().SetPosition({0.0f, y, z});
        fighter.rig->SetVelocity(glm::vec3(0.0f));
    }
    // Holds a state at a moment of its clip (its later events never fire).
    static void Hold(game::Player& fighter, const char* state, float normalisedTime = 0.0f) {
        fighter.animator->Play(state, normalisedTime);
        fighter.animator->SetSpeed(0.0f);
    }

    void KeyDown(engine::Key key) { input.SimulateKeyDown(key); }
    void KeyUp(engine::Key key) { input.SimulateKeyUp(key); }
    void KeyTap(engine::Key key) {
        input.SimulateKeyDown(key);
        Frame();
        input.SimulateKeyUp(key);
        Frame();
    }

    // Frames covering this much game time (a physics step is 0.02 of it).
    void RunGameSeconds(double seconds) {
        const double end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end - 1e-9) Frame();
    }

    int Played(const std::string& name) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }

    std::vector<std::string> sounds;

    // A sound template that only notes its name when it plays.
    engine::Prefab Noting(std::string name) {
        return engine::Prefab(name, [this, name](engine::GameObject&) { sounds.push_back(name); });
    }
};
