#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"

namespace game {

// A sound object that plays `clip` once as it is created; whoever creates it removes it.
engine::Prefab SoundTemplate(engine::AudioClipRef clip);

// The same, removing itself once the clip has been heard to its end, also when the match
// clock runs faster than real time.
engine::Prefab SelfEndingSoundTemplate(engine::AudioClipRef clip);

}  // namespace game
