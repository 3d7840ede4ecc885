/*
 * Makes simple clips to feed the audio code and measures what comes out as loudness, peak and
 * position. The measures work on plain sample vectors, so they serve both rendered clips and the
 * mixer's interleaved output.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// Test signals and the measures the audio tests judge them by.
namespace audiotest {

inline engine::AudioClipRef Sine(float amplitude, float frequency, int frames, const char* name = "sine") {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * i / engine::kAudioSampleRate);
    return std::make_shared<engine::AudioClip>(name, std::move(samples));
}

inline engine::AudioClipRef Constant(float value, int frames) {
    return std::make_shared<engine::AudioClip>("constant", std::vector<float>(frames, value));
}

// Stride 2 with offset 0 or 1 picks one channel of interleaved stereo.
inline float Rms(const std::vector<float>& samples, std::size_t begin = 0, std::size_t end = SIZE_MAX,
                 std::size_t stride = 1) {
    // The default end, SIZE_MAX, is cut down to the size here and so means up to the last sample.
    end = std::min(end, samples.size());
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = begin; i < end; i += stride, ++count) sum += double(samples[i]) * samples[i];
    // A stretch with no samples measures 0 instead of dividing by zero.
    return count ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

inline float Peak(const std::vector<float>& samples, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
    end = std::min(end, samples.size());
    float peak = 0.0f;
    for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

inline std::vector<float> Render(engine::Mixer& mixer, int frames) {
    // The buffer starts out full of 123, far beyond normal levels, so a sample the mixer fails to
    // write stands out instead of passing for silence.
    std::vector<float> out(static_cast<std::size_t>(frames) * engine::Mixer::kChannels, 123.0f);
    mixer.Render(out.data(), frames);
    return out;
}

inline std::size_t AtSeconds(float seconds) {
    // The cast drops any fraction, so a time between two samples gives the earlier one.
    return static_cast<std::size_t>(seconds * engine::kAudioSampleRate);
}

}  // namespace audiotest
