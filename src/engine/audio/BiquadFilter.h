#pragma once

#include "engine/audio/SynthRecipe.h"

namespace engine {

// A two-pole filter (the usual low-, high- and band-pass responses) for the synth.
class BiquadFilter {
public:
    // Coefficients for a cutoff in Hz at `sampleRate`; the filter's memory is kept, so a
    // cutoff can be swept while it runs.
    void Tune(FilterKind kind, float cutoff, float resonance, float sampleRate);
    float Process(float input);

private:
    FilterKind kind_ = FilterKind::None;
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace engine
