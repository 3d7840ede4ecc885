/*
 * Produces the echoes of a room one sample at a time. The constructor fills the delay lines with
 * silence, and each Process call reads a line's oldest sample before writing over it, so the tail
 * lives in the object and each signal needs its own.
 */
#include "engine/audio/Reverb.h"

#include <algorithm>

namespace engine {

namespace {
// Delay times in seconds, far from simple ratios so that the echoes do not line up.
constexpr std::array kCombSeconds = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
constexpr std::array kAllPassSeconds = {0.0050f, 0.0017f};
constexpr float kAllPassGain = 0.7f;
}  // namespace

Reverb::Reverb(float roomSize, float damping, float sampleRate) {
    const float size = std::clamp(roomSize, 0.0f, 1.0f);
    // Stays between 0.70 and 0.88, below 1, so the echoes die away.
    feedback_ = 0.70f + 0.18f * size;
    damping_ = std::clamp(damping, 0.0f, 1.0f);
    // Size scales the delays from 0.6 to 1.4 times. The rate must leave every line at least one
    // sample, as Process wraps by its length.
    for (std::size_t i = 0; i < combs_.size(); ++i)
        combs_[i].line.assign(static_cast<std::size_t>(kCombSeconds[i] * (0.6f + 0.8f * size) * sampleRate), 0.0f);
    for (std::size_t i = 0; i < allPasses_.size(); ++i)
        allPasses_[i].line.assign(static_cast<std::size_t>(kAllPassSeconds[i] * sampleRate), 0.0f);
}

float Reverb::Process(float input) {
    float wet = 0.0f;
    for (Comb& comb : combs_) {
        const float delayed = comb.line[comb.at];
        comb.memory = delayed * (1.0f - damping_) + comb.memory * damping_;
        comb.line[comb.at] = input + comb.memory * feedback_;
        comb.at = (comb.at + 1) % comb.line.size();
        wet += delayed;
    }
    // Averages the four combs.
    wet *= 0.25f;
    for (AllPass& stage : allPasses_) {
        const float delayed = stage.line[stage.at];
        const float fed = wet + delayed * kAllPassGain;
        stage.line[stage.at] = fed;
        stage.at = (stage.at + 1) % stage.line.size();
        wet = delayed - fed * kAllPassGain;
    }
    return wet;
}

}  // namespace engine
