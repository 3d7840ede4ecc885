#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/characters/HitTables.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundGameplayManager.h"

#include <array>
#include <string_view>

namespace game {
namespace {

// The hit pause, in real seconds: the blow lands at full speed for a moment, then the match
// slows right down (PlayerCloseUp.cpp) while the fighters are placed and the camera may
// close in, then holds before the knockback.
constexpr double kImpact = 0.04;
constexpr double kHold = 0.16;
constexpr double kSkillHold = 0.06;       // a single skill shot
constexpr double kMainSkillHold = 0.16;   // before a main skill's close-up
constexpr double kMainSkillLaunch = 0.1;  // before its victim is thrown

// Placement in front of the attacker.
constexpr float kFlyFastLowest = 0.3f;     // a dash that hits this low is lifted ...
constexpr float kFlyFastLift = 0.32f;      // ... to this height
constexpr float kFlyFastBelow = 0.05f;     // its victim hangs this much lower
constexpr float kFlyFastDistance = 2.0f;   // ... and this far ahead
constexpr float kGroundStrikeDistance = 1.55f;
constexpr float kAttackerRecoil = 0.2f;    // the attacker steps back by this on every hit
constexpr std::array<std::string_view, 6> kGroundStrikes = {"Attack1", "Attack2", "Attack3",
                                                           "Attack4", "Attack13", "Attack15"};

constexpr glm::vec2 kSubSkillKnockback{-100.0f, 100.0f};   // (up, back)
constexpr glm::vec2 kMainSkillKnockback{600.0f, 1400.0f};  // (up, back)
constexpr float kSubSkillDeathFrom = 0.4f;

bool IsGroundStrike(const std::string& state) {
    for (std::string_view strike : kGroundStrikes)
        if (state == strike) return true;
    return false;
}

}  // namespace

bool Player::IsOpponentDisabledTraining() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    return store.GetString(keys::TypeGame) == "Training" && store.GetInt(keys::LevelAI) == 0;
}

// Defense lets a share of the blow through, rounded down. In training against a standing
// opponent nobody goes down: the last blow leaves 1 HP.
void Player::TakeDamage(int value) {
    hp -= static_cast<int>(percentDefense * static_cast<float>(value));
    if (hp < 1 && IsOpponentDisabledTraining()) hp = 1;
    else if (hp <= 0) isDeath = true;
}

void Player::Push(glm::vec3 force) { rig->AddForce(force); }

engine::Task Player::HandleDamage(bool isFlyFastHit, Player& attacker) {
    if (soundPlayer) soundPlayer->PlayPunchSound();
    TakeDamage(attacker.realDamage);
    if (isDeath) {
        animator->Play("DeathGround", 0.0f);
        attacker.animator->SetSpeed(0.0f);  // the winning blow holds still under the close-up
        DisableAllAnimationAttackFull();
        attacker.DisableAllAnimationAttackFull();
    }
    attacker.UpdateComboCount();
    GainHitEnergy(false, false);
    attacker.GainHitEnergy(true, false);
    if (mainDirection == attacker.mainDirection) ChangeMainDirection();
    const int heavyIndex = attacker.HeavyIndex();
    if (isFlyFastHit) {
        attacker.DisableFlyFast();
        attacker.DisableStopVelocity();
        attacker.StopMagicFlash();
    } else if (attacker.IsInAirAttack()) {
        DisableStopVelocity();
    } else {
        DisableStopVelocityXZ();
    }
    // The blow cuts the victim's own clip short, and with it the clip's hold on its weight
    // (an air strike turns gravity off until its end): the knockback decides the fall.
    EnableGravity();
    rig->SetKinematic(true);
    co_await engine::WaitRealSeconds{kImpact};

    SlowForHitStop();
    PlaceInFrontOf(attacker, isFlyFastHit);
    const bool isHeavy = heavyIndex >= 0;
    if (isHeavy || isDeath) SetCloseUpFocus(true);
    if (isHeavy && !isDeath) co_await HandleHeavyCloseUp(attacker, heavyIndex);
    else if (isDeath && onceTimeDeath) co_await HandleKnockOutCloseUp();  // the first knock-out blow only
    co_await engine::WaitRealSeconds{kHold};

    EndHitPause();
    attacker.animator->SetSpeed(1.0f);
    co_await engine::NextFixedStep{};
    KnockBack(attacker, isFlyFastHit, heavyIndex);
}

// The victim is put where the blow shows it landing: in front of the attacker, at the
// attacker's height for strikes that carry it, at arm's length for ground strikes.
void Player::PlaceInFrontOf(Player& attacker, bool isFlyFastHit) {
    engine::Transform& self = transform();
    engine::Transform& striker = attacker.transform();
    const float facing = static_cast<float>(attacker.mainDirection);
    const auto place = [&self](float y, float z) { self.SetPosition({self.position().x, y, z}); };

    if (isFlyFastHit) {
        const glm::vec3 at = striker.position();
        if (at.y <= kFlyFastLowest) {
            striker.SetPosition({at.x, kFlyFastLift, at.z});
            attacker.animator->SetBool("IsGround", false);
        }
        place(striker.position().y - kFlyFastBelow, striker.position().z + kFlyFastDistance * facing);
    }
    const HitTables::Character& table = Hits().characters[static_cast<std::size_t>(attacker.idCharacter)];
    for (const HitTables::Placement& row : table.placement) {
        if (!attacker.IsInAttack(row.attack)) continue;
        place(row.height ? striker.position().y + *row.height : self.position().y,
              row.distance ? striker.position().z + *row.distance * facing : self.position().z);
        break;
    }
    if (IsGroundStrike(attacker.animator->currentStateName()))
        place(self.position().y, striker.position().z + kGroundStrikeDistance * facing);

    const glm::vec3 at = striker.position();
    striker.SetPosition({at.x, at.y, at.z - kAttackerRecoil * facing});
    if (!isFlyFastHit) attacker.DisableStopVelocity();
}

void Player::KnockBack(Player& attacker, bool isFlyFastHit, int heavyIndex) {
    const HitTables& hits = Hits();
    const HitTables::Character& table = hits.characters[static_cast<std::size_t>(attacker.idCharacter)];
    const float away = -static_cast<float>(mainDirection);
    const auto fling = [this, away](const HitTables::Throw& how) {
        rig->SetUseGravity(how.gravity);
        Push({0.0f, how.up, how.back * away});
    };

    attacker.animator->SetBool("StopFlyFast", isFlyFastHit);
    rig->SetKinematic(false);
    if (isFlyFastHit) {
        fling(hits.flyFastThrow);
    } else if (heavyIndex >= 0) {
        idDamage1 = 0;
        idDamage2 = 0;
        fling(hits.heavyThrow[static_cast<std::size_t>(heavyIndex)]);
        if (isCounterForce)
            attacker.Push({0.0f, 0.0f, -hits.corneredHeavyRecoil * static_cast<float>(attacker.mainDirection)});
        attacker.isHeavyAttack1 = attacker.isHeavyAttack2 = attacker.isHeavyAttack3 = false;
        attacker.isHeavyAttack4 = attacker.isHeavyAttack5 = false;
    } else if (attacker.IsInAirAttack()) {
        for (const HitTables::AirKnockback& row : table.airKnockback) {
            if (!attacker.IsInAttack(row.attack)) continue;
            Push({0.0f, row.up, row.back * away});
            break;
        }
    } else {
        // A cornered victim cannot give way, so the attacker is pushed back instead.
        const HitTables::Push& push = isCounterForce ? table.groundPushCornered : table.groundPush;
        float strength = push.otherwise;
        for (const auto& [strike, value] : push.after) {
            if (!attacker.IsInAttack(strike)) continue;
            strength = value;
            break;
        }
        if (isCounterForce) attacker.Push({0.0f, 0.0f, -strength * static_cast<float>(attacker.mainDirection)});
        else Push({0.0f, 0.0f, strength * away});
    }
    if (isDeath) fling(hits.knockOutThrow);
}

engine::Task Player::HandleDamageSkill(bool isMainSkillShot, bool isForCombo) {
    TakeDamage(realDamageSkill);
    if (isDeath) {
        animator->SetBool("Death", true);
        SetCloseUpFocus(true);
        DisableAllAnimationAttackFull();
        enemyScript->DisableAllAnimationAttackFull();
    }
    GainHitEnergy(false, true);
    enemyScript->GainHitEnergy(true, true);
    rig->SetUseGravity(true);
    rig->SetKinematic(false);
    rig->SetVelocity({rig->velocity().x, rig->velocity().y, 0.0f});
    co_await engine::WaitRealSeconds{kImpact};

    SlowForHitStop();
    co_await engine::WaitRealSeconds{isForCombo ? kHold : kSkillHold};

    rig->SetKinematic(false);
    const float away = -static_cast<float>(mainDirection);
    if (!isMainSkillShot) {
        Push({0.0f, kSubSkillKnockback.x, kSubSkillKnockback.y * away});
        if (isDeath) animator->Play("DeathGround", kSubSkillDeathFrom);
    } else {
        co_await engine::WaitRealSeconds{kMainSkillHold};
        if (!isDeath) co_await HandleMainSkillCloseUp();
    }
    if (isDeath && onceTimeDeath) co_await HandleKnockOutCloseUp();

    EndKnockOutBannerHold();
    RestoreMatchTimeScale();
    rig->SetKinematic(false);
    if (!isMainSkillShot) co_return;
    co_await engine::WaitRealSeconds{kMainSkillLaunch};
    rig->SetUseGravity(true);
    Push({0.0f, kMainSkillKnockback.x, kMainSkillKnockback.y * away});
}

}  // namespace game
