#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// How one playing sound is heard; volumes are 0..1.
struct VoiceSettings {
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;  // keeps playing, silently
};

// Sums the playing sounds into interleaved stereo float frames. The game thread starts and
// changes sounds; the audio device's thread renders. One lock guards the voice list and is
// held only for a render or a single change.
class Mixer {
public:
    using VoiceId = std::uint64_t;  // 0 is no voice
    static constexpr int kChannels = 2;

    // Starts the clip from its beginning; 0 when there is nothing to play.
    VoiceId Play(AudioClipRef clip, VoiceSettings settings);
    void Change(VoiceId voice, VoiceSettings settings);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    int playingCount() const;

    // The listener's volume scales everything that is heard.
    void SetListenerVolume(float volume);
    float listenerVolume() const;

    // Writes `frames` stereo frames (2 × frames floats) and moves every sound on by as much.
    void Render(float* out, int frames);
    // Moves every sound on without producing output, for runs without a device.
    void Skip(int frames);

private:
    struct Voice {
        VoiceId id;
        AudioClipRef clip;
        VoiceSettings settings;
        int position = 0;  // next frame of the clip
    };

    void Advance(float* out, int frames);  // out may be null

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float listenerVolume_ = 1.0f;
};

}  // namespace engine
