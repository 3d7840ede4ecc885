#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace engine {
class AudioSource;
}

namespace game {

// The menus' sound player: the confirming and refusing clicks on its own source, and three
// effect sounds made from templates. One lives from the first scene to the end of the run;
// a copy that arrives with a later scene removes itself.
class SoundManager : public engine::Component {
public:
    // The kept player; set when it is created, cleared when it goes.
    static inline SoundManager* Instance = nullptr;

    engine::Prefab soundGunHit;
    engine::Prefab soundJump;
    engine::Prefab soundCoin;
    engine::AudioSource* audioSource = nullptr;  // the source on this object
    engine::AudioClipRef clickRight;
    engine::AudioClipRef clickWrong;

    ~SoundManager() override;
    void OnCreate() override;

    void PlayClickRight();
    void PlayClickWrong();
    void PlaySoundJump();
    void PlaySoundGunHit();
    void PlaySoundCoin();
    void Mute();
    void Normal();

private:
    void PlayClick(const engine::AudioClipRef& clip);
    // The new sound is muted along with the player's source and gone a second later.
    void PlayOneShot(const engine::Prefab& sound);
};

}  // namespace game
