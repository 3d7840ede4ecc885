#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A volume from game code or a stored setting: out-of-range values are clamped and a
// value that is not a number is silence rather than noise.
float SafeVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

VoiceSettings SafeSettings(VoiceSettings settings) {
    settings.volume = SafeVolume(settings.volume);
    return settings;
}

}  // namespace

Mixer::VoiceId Mixer::Play(AudioClipRef clip, VoiceSettings settings) {
    if (!clip || clip->frameCount() == 0) return 0;
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    voices_.push_back(Voice{id, std::move(clip), SafeSettings(settings)});
    return id;
}

void Mixer::Change(VoiceId voice, VoiceSettings settings) {
    std::lock_guard lock(mutex_);
    for (Voice& playing : voices_)
        if (playing.id == voice) playing.settings = SafeSettings(settings);
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& playing) { return playing.id == voice; });
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& playing) { return playing.id == voice; });
}

int Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void Mixer::SetListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listenerVolume_ = SafeVolume(volume);
}

float Mixer::listenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    Advance(out, frames);
    // Several loud sounds at once clip here rather than wrap around in the device.
    for (float* sample = out; sample != out + static_cast<std::size_t>(frames) * kChannels; ++sample)
        *sample = std::clamp(*sample, -1.0f, 1.0f);
}

void Mixer::Skip(int frames) {
    if (frames > 0) Advance(nullptr, frames);
}

void Mixer::Advance(float* out, int frames) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = voice.clip->samples();
        const int length = voice.clip->frameCount();
        const float gain = voice.settings.mute ? 0.0f : voice.settings.volume * listenerVolume_;
        for (int done = 0; done < frames && voice.position < length;) {
            const int run = std::min(frames - done, length - voice.position);
            if (out)
                for (int i = 0; i < run; ++i) {
                    const float sample = samples[voice.position + i] * gain;
                    out[(done + i) * kChannels] += sample;
                    out[(done + i) * kChannels + 1] += sample;
                }
            done += run;
            voice.position += run;
            if (voice.position == length && voice.settings.loop) voice.position = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.clip->frameCount(); });
}

}  // namespace engine
