/*
 * Stores a clip's samples in one of two formats and guards their arrival from another thread.
 * Length, channels and loop start are fixed at construction; Publish fills the sample vector and
 * then raises ready_, which samples() and wholeSamples() wait for. Sample does not wait.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
constexpr float kWholeScale = 32767.0f;
}  // namespace

// Members initialise in declaration order, so frameCount_ is counted before the samples are moved
// away. The loop start is held to the last frame, or to 0 in an empty clip.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int loopStart)
    : name_(std::move(name)),
      channels_(std::max(channels, 1)),
      frameCount_(static_cast<int>(samples.size()) / channels_),
      loopStart_(std::clamp(loopStart, 0, std::max(frameCount_ - 1, 0))),
      samples_(std::move(samples)),
      ready_(true) {
    assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "a stereo clip holds whole frames");
}

AudioClip::AudioClip(std::string name, int frameCount, int channels, int loopStart, SampleStorage storage)
    : name_(std::move(name)),
      channels_(std::max(channels, 1)),
      frameCount_(std::max(frameCount, 0)),
      loopStart_(std::clamp(loopStart, 0, std::max(frameCount_ - 1, 0))),
      storage_(storage) {}

const std::vector<float>& AudioClip::samples() const {
    assert(storage_ == SampleStorage::Float && "a 16-bit clip has wholeSamples()");
    WaitUntilReady();
    return samples_;
}

const std::vector<std::int16_t>& AudioClip::wholeSamples() const {
    assert(storage_ == SampleStorage::Int16 && "a float clip has samples()");
    WaitUntilReady();
    return wholeSamples_;
}

float AudioClip::Sample(int frame, int channel) const {
    // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7. A mono clip answers any higher
    // channel with its only one.
    const std::size_t at = static_cast<std::size_t>(frame) * channels_ + std::min(channel, channels_ - 1);
    return storage_ == SampleStorage::Float ? samples_[at] : static_cast<float>(wholeSamples_[at]) / kWholeScale;
}

void AudioClip::Publish(std::vector<float> samples) {
    assert(!ready() && "a clip's samples are handed over once");
    assert(samples.size() == static_cast<std::size_t>(frameCount_) * channels_ && "the clip's length was promised");
    samples.resize(static_cast<std::size_t>(frameCount_) * channels_);  // the mixer reads the promised length
    if (storage_ == SampleStorage::Float) {
        samples_ = std::move(samples);
    } else {
        // Clamping keeps the scaled value within 16 bits; 0.5 becomes 16384 after rounding.
        wholeSamples_.resize(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            wholeSamples_[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * kWholeScale));
    }
    // Comes after the last write to the samples: the release pairs with the acquire in ready() and
    // WaitUntilReady, so whoever sees true also sees the samples.
    ready_.store(true, std::memory_order_release);
    ready_.notify_all();
}

}  // namespace engine
