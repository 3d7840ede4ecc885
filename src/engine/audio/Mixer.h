#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// The groups of sounds whose loudness is set together: the game's effect sounds, and the
// music with the stage's ambience, which a settings page and a pause panel turn down on
// their own.
enum class AudioBus { Effects, Music };
inline constexpr int kAudioBusCount = 2;

// How one playing sound is heard; volumes are 0..1.
struct VoiceSettings {
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;  // keeps playing, silently
    AudioBus bus = AudioBus::Effects;
};

// Sums the playing sounds into interleaved stereo float frames. The game thread starts and
// changes sounds; the audio device's thread renders. One lock guards the voice list and is
// held only for a render or a single change. A sound whose clip is still being made waits
// at its start and plays once the samples are there.
class Mixer {
public:
    using VoiceId = std::uint64_t;  // 0 is no voice
    static constexpr int kChannels = 2;

    Mixer();

    // Starts the clip from its beginning; 0 when there is nothing to play.
    VoiceId Play(AudioClipRef clip, VoiceSettings settings);
    // Takes the new settings at once, ending any fade.
    void Change(VoiceId voice, VoiceSettings settings);
    // Moves the voice's volume to `volume` over `seconds` of its playback along an
    // equal-power curve, so one sound fading out while another fades in keeps the sum
    // equally loud; with `stopWhenDone` the voice ends when it arrives.
    void Fade(VoiceId voice, float volume, float seconds, bool stopWhenDone = false);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    int playingCount() const;

    // The listener's volume scales everything that is heard.
    void SetListenerVolume(float volume);
    float listenerVolume() const;
    // A bus's volume scales every sound on it. It glides there over `seconds` (a few
    // milliseconds are enough to turn a sudden change into no click).
    void SetBusVolume(AudioBus bus, float volume, float seconds = 0.0f);
    float busVolume(AudioBus bus) const;  // where it is going

    // Writes `frames` stereo frames (2 × frames floats) and moves every sound on by as much.
    void Render(float* out, int frames);
    // Moves every sound on without producing output, for runs without a device.
    void Skip(int frames);
    // Lets go of the clips of sounds that ended while rendering. Rendering keeps them, so
    // that a long clip heard for the last time is never freed on the device's thread.
    void ReleaseFinished();

private:
    // A volume on its way to `target`, `framesLeft` frames from arriving.
    struct Glide {
        float value = 1.0f;
        float target = 1.0f;
        float step = 0.0f;
        int framesLeft = 0;
    };
    struct Voice {
        VoiceId id;
        AudioClipRef clip;
        VoiceSettings settings;
        int position = 0;  // next frame of the clip
        Glide power;       // the square of the volume, so fades keep the power sum
        bool stopWhenFaded = false;
        bool finished = false;
    };

    void Advance(float* out, int frames);  // null `out`: the sounds move on unheard
    // One voice's share of the frames; `scale` turns its clip's samples into -1..1.
    template <class Sample>
    void AdvanceVoice(Voice& voice, const Sample* samples, float scale, float* out, int frames);
    void SkipVoice(Voice& voice, int frames);
    static float StepPower(Glide& power);
    static float GainAt(const Glide& glide, int frame);
    static void Move(Glide& glide, int frames);
    static void Aim(Glide& glide, float target, float seconds);

    static constexpr std::size_t kFinishedCapacity = 256;  // reserved, so rendering never allocates

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<AudioClipRef> finishedClips_;
    VoiceId nextId_ = 1;
    float listenerVolume_ = 1.0f;
    std::array<Glide, kAudioBusCount> buses_{};
};

}  // namespace engine
