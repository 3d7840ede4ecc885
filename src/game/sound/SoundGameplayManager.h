#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

// The fight's sound player. Each sound is a template that plays as it is created at the
// world origin and removes itself when done; swings and hits take their variants in turn.
class SoundGameplayManager : public engine::Component {
public:
    // The player of the running match; set when it is created, cleared when it goes.
    static inline SoundGameplayManager* Instance = nullptr;

    int idWhooshSound = -1;  // the variant played last from each list
    int idPunchSound = -1;
    std::vector<engine::Prefab> listWhooshSound;
    std::vector<engine::Prefab> listPunchSound;
    engine::Prefab startJumpSound;
    engine::Prefab endJumpSound;
    engine::Prefab teleportSound;
    engine::Prefab magicWhooshSound;
    engine::Prefab activeSkillSound;
    engine::Prefab arcaneSound;
    engine::Prefab explosionSound1;
    engine::Prefab explosionSound2;
    // The looping charge hums of the person's fighter and of the opponent; the fighters
    // set their volume.
    engine::AudioSource* energySound1 = nullptr;
    engine::AudioSource* energySound2 = nullptr;

    ~SoundGameplayManager() override;
    void OnCreate() override;

    void PlayWhooshSound();
    void PlayPunchSound();
    void PlayJumpSound(int id);  // 0 take-off, any other value landing
    void PlayTeleportSound();
    void PlayMagicWhooshSound();
    void PlayActiveSkillSound();
    void PlayArcaneSound();
    void PlayExplosionSound(int id);  // 0 sub-skill impact, any other value main skill

private:
    // Advances `lastId` to the next entry, back to 0 after the last, and plays it.
    static void PlayNext(const std::vector<engine::Prefab>& list, int& lastId);
    static void Play(const engine::Prefab& sound);
};

}  // namespace game
