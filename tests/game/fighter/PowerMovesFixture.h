#pragma once

#include "CombatFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/fighter/ProjectileMover.h"

#include <vector>

// A training round after its opening for the special moves: the fighters at arm's length,
// their skill sounds noted, and ways to count physics steps and to fill the gauges.
class PowerMovesFixture : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        game::SoundGameplayManager& sound = *game::SoundGameplayManager::Instance;
        sound.teleportSound = Noting("teleport");
        sound.magicWhooshSound = Noting("magicWhoosh");
        sound.arcaneSound = Noting("arcane");
        sound.explosionSound1 = Noting("explosion0");
        sound.explosionSound2 = Noting("explosion1");
    }

    // The fighters 4 apart, the person on the left.
    void Apart() {
        Place(person(), -2.0f);
        Place(opponent(), 2.0f);
        Frame();
    }

    // Frames until exactly `count` more physics steps have run (at most one runs a frame at
    // the match's pace).
    void RunSteps(int count) {
        const std::uint64_t end = engine.timeState().fixedStepCount + static_cast<std::uint64_t>(count);
        while (engine.timeState().fixedStepCount < end) Frame();
    }

    static void FillGauges(game::Player& fighter) {
        for (float game::Player::*gauge : Gauges()) fighter.*gauge = 100.0f;
    }
    static std::vector<float game::Player::*> Gauges() {
        return {&game::Player::energyTeleport, &game::Player::energyFlyFast, &game::Player::energySubSkill,
                &game::Player::energyMainSkill};
    }

    // The live skill shots, oldest first.
    std::vector<game::ProjectileMover*> Shots() {
        std::vector<game::ProjectileMover*> shots;
        for (const auto& live : match().listSkillGO)
            if (engine::GameObject* object = live.get())
                if (auto* mover = object->GetComponent<game::ProjectileMover>()) shots.push_back(mover);
        return shots;
    }
};
