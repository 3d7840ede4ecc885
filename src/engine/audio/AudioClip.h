#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Every clip and the mixer share one rate, so nothing is resampled while playing.
inline constexpr int kAudioSampleRate = 48000;

// How a clip keeps its samples: as floats, or as 16-bit whole numbers, half the memory for
// long clips such as music, where the difference lies 96 dB below full scale.
enum class SampleStorage { Float, Int16 };

// A sound in memory: samples in -1..1 at kAudioSampleRate, mono or interleaved stereo. A
// clip may be made before its samples exist: its length is known at once and the samples
// arrive later from another thread (Publish), so a scene can be built around sounds that
// are still being synthesised. A looping clip returns to `loopStart` after its last frame,
// so a piece of music can play its opening once and then repeat the rest.
class AudioClip {
public:
    // A clip whose samples are ready now.
    AudioClip(std::string name, std::vector<float> samples, int channels = 1, int loopStart = 0);
    // A clip of `frameCount` frames whose samples come later.
    AudioClip(std::string name, int frameCount, int channels = 1, int loopStart = 0,
              SampleStorage storage = SampleStorage::Float);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frameCount() const { return frameCount_; }
    int loopStart() const { return loopStart_; }
    float lengthSeconds() const { return static_cast<float>(frameCount_) / kAudioSampleRate; }
    SampleStorage storage() const { return storage_; }

    // True once the samples are there; safe to ask from any thread.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Waits while the samples are still being made.
    void WaitUntilReady() const { ready_.wait(false, std::memory_order_acquire); }
    // The samples, frame by frame (left, right for stereo), of a float clip; waits for them.
    const std::vector<float>& samples() const;
    // Those of a 16-bit clip; waits for them.
    const std::vector<std::int16_t>& wholeSamples() const;
    // One sample of either kind, -1..1; only once ready.
    float Sample(int frame, int channel = 0) const;
    // Hands the samples over, once, from whichever thread made them, kept in the clip's
    // storage. Their count must be frameCount × channels.
    void Publish(std::vector<float> samples);

private:
    std::string name_;
    int channels_;
    int frameCount_;
    int loopStart_;
    SampleStorage storage_ = SampleStorage::Float;
    std::vector<float> samples_;
    std::vector<std::int16_t> wholeSamples_;
    std::atomic<bool> ready_{false};
};

// Clips are shared: a sound keeps its clip alive while it plays, even after its source is gone.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
