#include "game/fighter/Player.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/characters/FighterRig.h"
#include "game/sound/SoundGameplayManager.h"

namespace game {
namespace {

constexpr float kLandingSmokeScale = 0.6f;

void ActivateWithChildren(engine::GameObject& object) {
    object.SetActive(true);
    for (int i = 0; i < object.transform().childCount(); ++i) object.transform().GetChild(i)->gameObject().SetActive(true);
}

}  // namespace

void Player::PlaySmokeTrail() {
    if (!smokeTrail || smokeTrail->IsPlaying()) return;
    smokeTrail->gameObject().SetActive(true);
    smokeTrail->Play();
}

void Player::StopSmokeTrail() {
    if (smokeTrail && smokeTrail->IsPlaying()) smokeTrail->Stop();
}

// The smoke is put down where the feet are and left there, so it stays behind the fighter.
void Player::CreateSmokeEffect() {
    if (!smokeEffect) return;
    engine::Transform* anchor = transform().Find(FighterNodes::kSmokeEffect);
    if (!anchor) return;
    engine::Transform& smoke = smokeEffect->transform();
    smoke.SetParent(anchor, false);
    smoke.SetLocalPosition(glm::vec3(0.0f));
    smoke.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    smoke.SetLocalScale(glm::vec3(kLandingSmokeScale));
    smoke.Detach();
    ActivateWithChildren(smokeEffect->gameObject());
    smokeEffect->Play();
}

void Player::CreateHitWall() {
    if (wallHitEffect) {
        wallHitEffect->gameObject().SetActive(true);
        wallHitEffect->Play(false);
        engine::Transform& node = wallHitEffect->transform();
        for (int i = 0; i < node.childCount(); ++i) {
            engine::GameObject& child = node.GetChild(i)->gameObject();
            child.SetActive(true);
            if (auto* effect = child.GetComponent<engine::ParticleSystem>()) effect->Play();
        }
    }
    if (soundPlayer) soundPlayer->PlayPunchSound();
}

}  // namespace game
