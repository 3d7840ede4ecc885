#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/fighter/ProjectileMover.h"

#include <string>

namespace game {
namespace {

constexpr float kGroundReactionFrom = 0.15f;  // normalised time the light and heavy reactions start at
constexpr float kAirReactionFrom = 0.3f;      // ... and the airborne and dash reactions
constexpr float kMainSkillShove = 0.1f;       // a main skill's shot moves its victim this much along z

Player* AttackerOf(const engine::Collider& attackBox) {
    const engine::Transform* root = attackBox.transform().parent();
    return root ? root->gameObject().GetComponent<Player>() : nullptr;
}

}  // namespace

// The two fighters' attack boxes never count as hitting each other: only a box reaching the
// other's body lands, so a trade of blows at arm's length is two misses.
void Player::IgnoreOpponentsAttackBox() {
    if (attackBox && enemyScript && enemyScript->attackBox)
        engine::Physics::IgnoreCollision(*attackBox, *enemyScript->attackBox);
}

void Player::EnableAttackBox() {
    if (!attackBox) return;
    attackBox->SetEnabled(!(enemyScript && enemyScript->isPlayingTeleport));
    statusDetectBoxCollider = StatusDetectBoxCollider::Start;
    isDetectBoxCollier = false;
}

void Player::DisableAttackBox() {
    if (attackBox) attackBox->SetEnabled(false);
    statusDetectBoxCollider = StatusDetectBoxCollider::End;
}

// The opponent's open attack box reaches this fighter's body.
void Player::DetectMeleeHit(engine::Collider& other) {
    if (&other == attackBox) return;
    Player* attacker = AttackerOf(other);
    if (!attacker || attacker == this) return;
    attacker->DisableAttackBox();
    attacker->isTriggerAttackBox = true;

    PlayHitSparks();
    if (attacker->HeavyIndex() >= 0) {
        animator->Play(attacker->isHeavyAttack3 ? "Damage8" : "Damage4", kGroundReactionFrom);
    } else if (attacker->isFlyFast) {
        idDamage2 = 1;
        animator->Play("Damage7", kAirReactionFrom);
    } else {
        PlayGroundOrAirReaction();
    }
    StopTask(c2);
    c2 = StartTask(HandleDamage(attacker->isFlyFast, *attacker));
}

// A skill shot of the opponent's bursts on this fighter's body.
void Player::DetectSkillHit(const engine::Contact& contact) {
    const bool isSubSkillShot = contact.gameObject->CompareTag("SubSkill");
    if (!isSubSkillShot && !contact.gameObject->CompareTag("MainSkill")) return;
    const ProjectileMover* shot = contact.gameObject->GetComponent<ProjectileMover>();
    if (!shot || shot->owner == this) return;
    realDamageSkill = shot->damage;
    if (isSubSkillShot) {
        PlayGroundOrAirReaction();
        StartTask(HandleDamageSkill(false, shot->isSkillSubForCombo));
        return;
    }
    const glm::vec3 position = transform().position();
    transform().SetPosition({position.x, position.y, position.z + kMainSkillShove * static_cast<float>(mainDirection)});
    animator->Play("Damage4", kGroundReactionFrom);
    StartTask(HandleDamageSkill(true, false));
}

// On the ground the light reactions take turns (head, gut, side); in the air the two air
// reactions alternate.
void Player::PlayGroundOrAirReaction() {
    if (IsGrounded()) {
        animator->Play("Damage" + std::to_string(idDamage1 + 1), kGroundReactionFrom);
        idDamage1 = (idDamage1 + 1) % 3;
    } else {
        idDamage2 = 1 - idDamage2;
        animator->Play("Damage" + std::to_string(idDamage2 + 6), kAirReactionFrom);
    }
}

// The flash, sparks and shards burst where the blow lands on the chest.
void Player::PlayHitSparks() {
    if (!hitEffect) return;
    hitEffect->SetActive(true);
    for (int i = 0; i < hitEffect->transform().childCount(); ++i) {
        engine::GameObject& part = hitEffect->transform().GetChild(i)->gameObject();
        part.SetActive(true);
        if (auto* effect = part.GetComponent<engine::ParticleSystem>()) effect->Play();
    }
}

}  // namespace game
