#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Removes its object once the object's audio source is no longer playing: a sound object
// that plays when created and ends itself. Templates of effect sounds carry one beside an
// AudioSource that plays on creation.
class SoundOneShot : public Component {
public:
    // A new root object named after the clip that plays it once and then goes.
    static GameObject* Spawn(AudioClipRef clip, float volume = 1.0f);

    void OnLateFrame() override;
};

}  // namespace engine
