#pragma once

#include "MovementFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/camera/CameraFollow.h"

#include <string>

// A training round after its opening, with both fighters at arm's length: the person on
// the left facing +z, the opponent on the right facing -z. Strikes are held at a moment of
// their clip and landed through the physics report the fighter hears, so a test says
// exactly which blow lands when.
class CombatFixture : public MovementFixture {
protected:
    static constexpr float kMatchTimeScale = 1.25f;

    void SetUp() override {
        MovementFixture::SetUp();
        game::SoundGameplayManager::Instance->listWhooshSound = {Noting("whoosh")};
        Place(person(), -0.725f);
        Place(opponent(), 0.725f);
        Frame();
    }

    // The opponent stands, but a knock-out counts (training without an opponent's level
    // never lets anybody go down).
    void OpponentCanFall() { prefs().SetInt("LevelAI", 1); }

    // Holds `attacker` in `state` at `normalisedTime` and lets one frame set its attack flags
    // and damage. 0.45 lies inside every strike's box window and past its opening, so the
    // held strike lands only the blows the test lands.
    void Strike(game::Player& attacker, const char* state, float normalisedTime = 0.45f) {
        Hold(attacker, state, normalisedTime);
        Frame();
    }
    // The attacker's box reaches the victim's body.
    static void Land(game::Player& attacker, game::Player& victim) { victim.OnTriggerStay(*attacker.attackBox); }
    // Lands a blow and plays its whole sequence out, through the knockback.
    void LandAndFinish(game::Player& attacker, game::Player& victim) {
        Land(attacker, victim);
        FinishHit(victim);
    }
    void FinishHit(game::Player& victim) {
        ASSERT_TRUE(RunUntil([&victim] { return !victim.IsRunning(victim.c2); }, 600)) << "the hit never ended";
    }

    game::CameraFollow& camera() { return *match().cameraFollow; }
};
