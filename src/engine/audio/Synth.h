#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

namespace engine {

// Renders recipes into clips, so the game's sounds are made from numbers at start-up
// rather than shipped as files. Rendering keeps no state between calls.
class Synth {
public:
    static AudioClipRef Render(const SynthRecipe& recipe);
    static float LengthSeconds(const SynthRecipe& recipe);  // last layer's end plus the tail
};

}  // namespace engine
