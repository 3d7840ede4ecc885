#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time through the current AudioSystem. Changes of volume, loop and
// mute reach a sound that is already playing. Disabling or destroying the source stops it.
// Without an AudioSystem nothing plays and isPlaying() stays false.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipRef clip, VoiceSettings settings = {}, bool playOnCreate = false)
        : clip_(std::move(clip)), settings_(settings), playOnCreate_(playOnCreate) {}

    const AudioClipRef& clip() const { return clip_; }
    void SetClip(AudioClipRef clip);  // stops what was playing

    float volume() const { return settings_.volume; }
    void SetVolume(float volume);
    bool loop() const { return settings_.loop; }
    void SetLoop(bool loop);
    bool mute() const { return settings_.mute; }
    void SetMute(bool mute);
    // Read once, by the creation hook; templates set it while they are built.
    bool playOnCreate() const { return playOnCreate_; }
    void SetPlayOnCreate(bool play) { playOnCreate_ = play; }

    void Play();  // from the start, also when already playing
    void Stop();
    bool isPlaying() const;

    void OnCreate() override;
    void OnDisable() override;

private:
    void Apply();

    AudioClipRef clip_;
    VoiceSettings settings_;
    bool playOnCreate_ = false;
    Mixer::VoiceId voice_ = 0;
};

}  // namespace engine
