/*
 * Keeps one sound object across scene changes: the first created claims Instance, and later ones
 * destroy themselves while it exists. Clicks share that object's own AudioSource, while other
 * effects are spawned as separate objects that take on its mute state.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace game {

namespace {
constexpr float kOneShotSeconds = 1.0f;
}  // namespace

SoundManager::~SoundManager() {
    if (Instance == this) Instance = nullptr;
}

void SoundManager::OnCreate() {
    if (Instance) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    engine::Engine::Current().scenes().KeepAcrossScenes(gameObject());
}

void SoundManager::PlayClickRight() { PlayClick(clickRight); }

void SoundManager::PlayClickWrong() { PlayClick(clickWrong); }

void SoundManager::PlaySoundJump() { PlayOneShot(soundJump); }

void SoundManager::PlaySoundGunHit() { PlayOneShot(soundGunHit); }

void SoundManager::PlaySoundCoin() { PlayOneShot(soundCoin); }

void SoundManager::Mute() {
    if (audioSource) audioSource->SetMute(true);
}

void SoundManager::Normal() {
    if (audioSource) audioSource->SetMute(false);
}

void SoundManager::PlayClick(const engine::AudioClipRef& clip) {
    if (!audioSource) return;
    // One source serves both clicks, so a new click replaces the clip of the last.
    audioSource->SetClip(clip);
    audioSource->Play();
}

void SoundManager::PlayOneShot(const engine::Prefab& sound) {
    engine::GameObject* object = sound.Instantiate();
    if (!object) return;
    // The mute state is copied only here, at the start, so a later Mute or Normal does not reach
    // this effect.
    if (audioSource && audioSource->mute())
        if (auto* source = object->GetComponent<engine::AudioSource>()) source->SetMute(true);
    // An effect longer than one second is cut off here.
    engine::Destroy(object, kOneShotSeconds);
}

}  // namespace game
