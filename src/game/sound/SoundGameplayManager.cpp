/*
 * Plays the fight's sounds by instantiating prefabs, keeping no handle to them afterwards.
 * Whooshes and punches step through their lists with an index kept in the component, and the other
 * sounds go straight to Play.
 */
#include "game/sound/SoundGameplayManager.h"

namespace game {

SoundGameplayManager::~SoundGameplayManager() {
    // OnCreate overwrites Instance unconditionally, so a newer manager may already be there and
    // must not be cleared.
    if (Instance == this) Instance = nullptr;
}

void SoundGameplayManager::OnCreate() { Instance = this; }

void SoundGameplayManager::PlayWhooshSound() { PlayNext(listWhooshSound, idWhooshSound); }

void SoundGameplayManager::PlayPunchSound() { PlayNext(listPunchSound, idPunchSound); }

void SoundGameplayManager::PlayJumpSound(int id) { Play(id == 0 ? startJumpSound : endJumpSound); }

void SoundGameplayManager::PlayTeleportSound() { Play(teleportSound); }

void SoundGameplayManager::PlayMagicWhooshSound() { Play(magicWhooshSound); }

void SoundGameplayManager::PlayActiveSkillSound() { Play(activeSkillSound); }

void SoundGameplayManager::PlayArcaneSound() { Play(arcaneSound); }

void SoundGameplayManager::PlayExplosionSound(int id) { Play(id == 0 ? explosionSound1 : explosionSound2); }

void SoundGameplayManager::PlayNext(const std::vector<engine::Prefab>& list, int& lastId) {
    if (list.empty()) return;
    // With three variants, the index runs from -1 to 0, 1, 2 and back to 0.
    int id = lastId + 1;
    if (id >= static_cast<int>(list.size())) id = 0;
    lastId = id;
    Play(list[id]);
}

void SoundGameplayManager::Play(const engine::Prefab& sound) { sound.Instantiate(); }

}  // namespace game
