/*
 * Links a component to at most one voice in the mixer, with voice_ at 0 when there is none.
 * Setters store the new value first and pass it on through Apply, so it holds for the next Play
 * even when nothing sounds now. Each call to the mixer checks that an AudioSystem exists.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioSource::SetClip(AudioClipRef clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    settings_.volume = volume;
    Apply();
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    Apply();
}

void AudioSource::SetMute(bool mute) {
    settings_.mute = mute;
    Apply();
}

// Stopping first keeps an old voice from sounding on unowned, and leaves voice_ at 0 if the source
// may not play.
void AudioSource::Play() {
    Stop();
    if (!enabled() || !gameObject().activeInHierarchy() || !AudioSystem::Exists()) return;
    voice_ = AudioSystem::Current().mixer().Play(clip_, settings_);
}

void AudioSource::Stop() {
    if (voice_ != 0 && AudioSystem::Exists()) AudioSystem::Current().mixer().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && AudioSystem::Exists() && AudioSystem::Current().mixer().IsPlaying(voice_);
}

void AudioSource::OnCreate() {
    if (playOnCreate_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Apply() {
    if (voice_ != 0 && AudioSystem::Exists()) AudioSystem::Current().mixer().Change(voice_, settings_);
}

}  // namespace engine
