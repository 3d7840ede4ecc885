#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/ai/AI.h"
#include "game/content/characters/FighterController.h"
#include "game/fighter/Player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// An AI on a fighter that does nothing of its own: its Player never starts, so every flag the
// AI sets stays as the AI left it, and its animator plays no time, so it stays in whatever
// state and at whatever moment the test puts it. The opponent is a bare object on the line.
class AIFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 120.0;
    static constexpr int kFramesPerSecond = 120;

    AIFixture() {
        engine::Random::Shared().Seed(11);
        Build();
    }

    // A fresh pair, for the next case of a table; the last pair goes at the end of the frame.
    // Every gauge is full, so nothing charges unless a case says so.
    void Build() {
        if (fighter) engine.Destroy(&fighter->gameObject());
        if (them) engine.Destroy(&them->gameObject());
        engine::GameObject& object = *engine::GameObject::Create("Opponent");
        animator = &object.AddComponent<engine::Animator>(game::FighterController());
        fighter = &object.AddComponent<game::Player>();
        fighter->SetEnabled(false);
        ai = &object.AddComponent<game::AI>();
        them = &engine::GameObject::Create("Person")->AddComponent<game::Player>();
        them->SetEnabled(false);
        fighter->enemyScript = them;
        SetGauges(100.0f);
        Pose("Idle");
    }

    // The level as the fighter's set-up leaves it; the AI's set-up runs in the next frame.
    void Start(game::AI::Level level) {
        Build();
        ai->level = level;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    void Seconds(double seconds) { Frame(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }
    // Frames until `done` holds, at most `maxFrames`; true if it came to hold.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 10 * kFramesPerSecond) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The AI's fighter at z 0 facing its opponent, who stands `distance` away toward +z
    // (`facing` 1) or -z (-1).
    void Apart(float distance, int facing = 1) {
        fighter->transform().SetPosition({0.0f, 0.0f, 0.0f});
        them->transform().SetPosition({0.0f, 0.0f, static_cast<float>(facing) * distance});
        fighter->mainDirection = facing;
    }
    // The fighter's animation: a state at a moment, on the ground or in the air, with the
    // sub skill's request still up or not.
    void Pose(const std::string& state, float progress = 0.0f, bool isGround = true, bool isSubSkillUp = false) {
        animator->Play(state, progress);
        animator->SetBool("IsGround", isGround);
        animator->SetBool("SubSkill1", isSubSkillUp);
    }
    void SetGauges(float value) {
        for (float game::Player::*gauge : {&game::Player::energyTeleport, &game::Player::energyFlyFast,
                                           &game::Player::energySubSkill, &game::Player::energyMainSkill})
            fighter->*gauge = value;
    }

    // The fighter is free again after an attack: idle on the ground, doing nothing.
    void Free() {
        fighter->isFlyFast = fighter->isPlayingTeleport = false;
        fighter->isAnimationAttack = fighter->isAnimationDamaged = fighter->isAnimationSkill = false;
        Pose("Idle");
    }

    // Every request and held control the AI can set, by name, that is set now.
    std::vector<std::string> Inputs() const {
        const std::pair<const char*, bool game::Player::*> inputs[] = {
            {"A", &game::Player::isPressA},
            {"D", &game::Player::isPressD},
            {"W", &game::Player::isPressW},
            {"E", &game::Player::isPressE},
            {"upA", &game::Player::onceTimePressUpA},
            {"upD", &game::Player::onceTimePressUpD},
            {"upE", &game::Player::onceTimePressUpE},
            {"combo1Ground", &game::Player::isCombo1Ground},
            {"combo2Ground", &game::Player::isCombo2Ground},
            {"combo1Air", &game::Player::isCombo1Air},
            {"combo2Air", &game::Player::isCombo2Air},
            {"dash", &game::Player::isFlyFastForComboGround},
            {"teleport", &game::Player::isHandleTeleport},
            {"sub", &game::Player::isSubSkill},
            {"main", &game::Player::isMainSkill},
        };
        std::vector<std::string> set;
        for (const auto& [name, flag] : inputs)
            if (fighter->*flag) set.push_back(name);
        return set;
    }

    engine::Engine engine;
    engine::Animator* animator = nullptr;
    game::Player* fighter = nullptr;
    game::AI* ai = nullptr;
    game::Player* them = nullptr;
};
