#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Every clip and the mixer share one rate, so nothing is resampled while playing.
inline constexpr int kAudioSampleRate = 48000;

// A sound in memory: mono float samples in -1..1 at kAudioSampleRate.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int frameCount() const { return static_cast<int>(samples_.size()); }
    float lengthSeconds() const { return static_cast<float>(samples_.size()) / kAudioSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
};

// Clips are shared: a sound keeps its clip alive while it plays, even after its source is gone.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
