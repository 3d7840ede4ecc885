#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Worker;

// Renders recipes into clips, so the game's sounds are made from numbers rather than
// shipped as files. Rendering keeps no state between calls.
class Synth {
public:
    static AudioClipRef Render(const SynthRecipe& recipe);
    // A clip of the recipe's length at once, its samples rendered on `worker`: a scene can
    // be built around it without waiting, and it plays once it is ready.
    static AudioClipRef RenderOn(Worker& worker, SynthRecipe recipe);
    static std::vector<float> Samples(const SynthRecipe& recipe);
    static float LengthSeconds(const SynthRecipe& recipe);  // last layer's end plus the tail
    static int FrameCount(const SynthRecipe& recipe);

    // The steps of a recipe, for sounds put together elsewhere (music): one layer added
    // into `mix`, whose first sample is time 0 of the layer's `start`, with noise from
    // `seed`; and echo over a whole mix.
    static void AddLayer(const SynthLayer& layer, std::uint64_t seed, std::span<float> mix);
    static void AddEcho(const SynthEcho& echo, std::span<float> mix);
};

}  // namespace engine
