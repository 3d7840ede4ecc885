#include "game/fighter/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/characters/FighterRig.h"
#include "game/match/GameManager.h"
#include "game/sound/SoundGameplayManager.h"

#include <string>
#include <vector>

namespace game {
namespace {

constexpr float kLandingSmokeScale = 0.6f;

void ActivateWithChildren(engine::GameObject& object) {
    object.SetActive(true);
    for (int i = 0; i < object.transform().childCount(); ++i) object.transform().GetChild(i)->gameObject().SetActive(true);
}

// Puts `effect` down at the fighter's `anchor` and leaves it in the world there, so it stays
// behind as the fighter moves on, and plays it.
void LeaveBehind(engine::ParticleSystem* effect, const engine::Transform& root, const char* anchorName, float scale) {
    if (!effect) return;
    engine::Transform* anchor = root.Find(anchorName);
    if (!anchor) return;
    engine::Transform& node = effect->transform();
    node.SetParent(anchor, false);
    node.SetLocalPosition(glm::vec3(0.0f));
    node.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    node.SetLocalScale(glm::vec3(scale));
    node.Detach();
    ActivateWithChildren(effect->gameObject());
    effect->Play();
}

// The fighter's own copy of one of the match's effects, made at its `anchor` with no offset.
engine::ParticleSystem* CreateOwn(const std::vector<engine::Prefab>& templates, int index, engine::Transform& root,
                                  const char* anchorName) {
    engine::Transform* anchor = root.Find(anchorName);
    if (!anchor || index < 0 || index >= static_cast<int>(templates.size()) || !templates[static_cast<std::size_t>(index)]) {
        engine::Log::Error("fighter \"" + root.gameObject().name() + "\" has no effect " + std::to_string(index) +
                           " to make at \"" + anchorName + "\"");
        return nullptr;
    }
    engine::GameObject* object = templates[static_cast<std::size_t>(index)].Instantiate(anchor->position(), anchor->rotation(), anchor);
    object->transform().SetLocalPosition(glm::vec3(0.0f));
    object->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    object->transform().SetLocalScale(glm::vec3(1.0f));
    auto* effect = object->GetComponent<engine::ParticleSystem>();
    if (!effect) engine::Log::Error("effect \"" + object->name() + "\" has no particle system");
    return effect;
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

void Player::PlayMagicFlash() {
    if (!magicFlash) {
        if (!GameManager::Instance) return;
        magicFlash = CreateOwn(GameManager::Instance->listMagicFlash, idEnergyEffect, transform(), FighterNodes::kMagicFlash);
        if (magicFlash) magicFlash->Play();
        return;
    }
    if (magicFlash->IsPlaying()) return;
    magicFlash->gameObject().SetActive(true);
    magicFlash->Play();
}

void Player::StopMagicFlash() {
    if (magicFlash && magicFlash->IsPlaying()) magicFlash->Stop();
}

// The aura is mirrored along its own y for a fighter facing -1, whose root is mirrored
// along the fight line, so it turns the same way on both sides.
void Player::PlayEnergyEffect() {
    const auto faceAura = [this] {
        energyEffect->transform().SetLocalScale({firstScaleEnergyEffect.x,
                                                 firstScaleEnergyEffect.y * static_cast<float>(mainDirection),
                                                 firstScaleEnergyEffect.z});
    };
    if (!energyEffect) {
        if (!GameManager::Instance) return;
        energyEffect =
            CreateOwn(GameManager::Instance->listEnergyEffect, idEnergyEffect, transform(), FighterNodes::kEnergyEffect);
        if (!energyEffect) return;
        energyEffect->Play();
        firstScaleEnergyEffect = energyEffect->transform().localScale();
        faceAura();
    } else if (!energyEffect->IsPlaying()) {
        energyEffect->gameObject().SetActive(true);
        faceAura();
        energyEffect->Play();
    }
    isPlayingEnergy = true;
}

void Player::StopEnergyEffect() {
    if (!energyEffect || !energyEffect->IsPlaying()) return;
    energyEffect->Stop();
    isPlayingEnergy = false;
}

// The smoke is put down where the feet are and left there, so it stays behind the fighter.
void Player::CreateSmokeEffect() { LeaveBehind(smokeEffect, transform(), FighterNodes::kSmokeEffect, kLandingSmokeScale); }

// The flash marks where the fighter vanished and where it comes back.
void Player::CreateFlashEffect() {
    LeaveBehind(flashEffect, transform(), FighterNodes::kFlashEffect, 1.0f);
    if (soundPlayer) soundPlayer->PlayTeleportSound();
}

void Player::EventPlayArcaneSound() {
    if (soundPlayer) soundPlayer->PlayArcaneSound();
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
