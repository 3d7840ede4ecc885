#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int loopStart)
    : name_(std::move(name)),
      channels_(std::max(channels, 1)),
      frameCount_(static_cast<int>(samples.size()) / channels_),
      loopStart_(std::clamp(loopStart, 0, std::max(frameCount_ - 1, 0))),
      samples_(std::move(samples)),
      ready_(true) {
    assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "a stereo clip holds whole frames");
}

AudioClip::AudioClip(std::string name, int frameCount, int channels, int loopStart)
    : name_(std::move(name)),
      channels_(std::max(channels, 1)),
      frameCount_(std::max(frameCount, 0)),
      loopStart_(std::clamp(loopStart, 0, std::max(frameCount_ - 1, 0))) {}

const std::vector<float>& AudioClip::samples() const {
    ready_.wait(false, std::memory_order_acquire);
    return samples_;
}

void AudioClip::Publish(std::vector<float> samples) {
    assert(!ready() && "a clip's samples are handed over once");
    assert(samples.size() == static_cast<std::size_t>(frameCount_) * channels_ && "the clip's length was promised");
    samples_ = std::move(samples);
    samples_.resize(static_cast<std::size_t>(frameCount_) * channels_);  // the mixer reads the promised length
    ready_.store(true, std::memory_order_release);
    ready_.notify_all();
}

}  // namespace engine
