/*
 * Gives a clip an object of its own to play from: Spawn builds the object with a source and this
 * component, whose late-frame check destroys it when the sound is over.
 */
#include "engine/audio/SoundOneShot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* SoundOneShot::Spawn(AudioClipRef clip, float volume) {
    GameObject* object = GameObject::Create("Sound " + (clip ? clip->name() : std::string("(no clip)")));
    object->AddComponent<AudioSource>(std::move(clip), VoiceSettings{.volume = volume}, true);
    object->AddComponent<SoundOneShot>();
    return object;
}

void SoundOneShot::OnLateFrame() {
    const AudioSource* source = gameObject().GetComponent<AudioSource>();
    // A missing source counts as finished, so the object does not linger.
    if (!source || !source->isPlaying()) Destroy(&gameObject());
}

}  // namespace engine
