/*
 * Keeps a list of playing voices and adds them into each block of output, or only moves them on
 * when there is no output. Control calls edit voices, buses and the listener volume under the same
 * mutex that Advance holds for a whole block, so a change takes effect between blocks. Voice fades
 * run in power and are stepped per frame, while bus glides are read by all voices and moved once
 * per block. Clips that end in a block are parked until ReleaseFinished drops them.
 */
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

Mixer::Mixer() { finishedClips_.reserve(kFinishedCapacity); }

Mixer::VoiceId Mixer::Play(AudioClipRef clip, VoiceSettings settings) {
    if (!clip || clip->frameCount() == 0) return 0;
    settings = SafeSettings(settings);
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    // The glide holds power, and AdvanceVoice takes its square root: volume 0.5 is stored as 0.25
    // and heard as 0.5.
    const float power = settings.volume * settings.volume;
    voices_.push_back(Voice{.id = id, .clip = std::move(clip), .settings = settings, .power = {.value = power, .target = power}});
    return id;
}

void Mixer::Change(VoiceId voice, VoiceSettings settings) {
    settings = SafeSettings(settings);
    std::lock_guard lock(mutex_);
    for (Voice& playing : voices_)
        if (playing.id == voice) {
            playing.settings = settings;
            // A fresh Glide has no frames left, which is what ends a running fade. An unknown id
            // changes nothing.
            playing.power = {.value = settings.volume * settings.volume, .target = settings.volume * settings.volume};
            playing.stopWhenFaded = false;
        }
}

void Mixer::Fade(VoiceId voice, float volume, float seconds, bool stopWhenDone) {
    volume = SafeVolume(volume);
    std::lock_guard lock(mutex_);
    for (Voice& playing : voices_)
        if (playing.id == voice) {
            // Only a record of the volume; what is heard comes from power.
            playing.settings.volume = volume;
            Aim(playing.power, volume * volume, seconds);
            playing.stopWhenFaded = stopWhenDone;
            // A fade that rounds to zero frames has already arrived, so the voice is removed below
            // without waiting for a render.
            if (stopWhenDone && playing.power.framesLeft == 0) playing.finished = true;
        }
    if (stopWhenDone) std::erase_if(voices_, [](const Voice& playing) { return playing.finished; });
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

void Mixer::SetBusVolume(AudioBus bus, float volume, float seconds) {
    std::lock_guard lock(mutex_);
    // Bus volumes glide linearly and are not squared, unlike a voice's power.
    Aim(buses_[static_cast<std::size_t>(bus)], SafeVolume(volume), seconds);
}

float Mixer::busVolume(AudioBus bus) const {
    std::lock_guard lock(mutex_);
    return buses_[static_cast<std::size_t>(bus)].target;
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

// Where rendering `frames` would leave the voice, without visiting each of them: a run
// without a device moves every playing sound on each frame, and only where each one ends
// up matters (the fade's steps are still taken one by one, so a later render is the same).
void Mixer::SkipVoice(Voice& voice, int frames) {
    const AudioClip& clip = *voice.clip;
    const int length = clip.frameCount();
    int steps = frames;
    if (!voice.settings.loop) steps = std::min(steps, length - voice.position);
    // At least one step, because AdvanceVoice also plays a frame before it tests whether the fade
    // is over.
    if (voice.stopWhenFaded) steps = std::min(steps, std::max(voice.power.framesLeft, 1));
    for (int i = 0; i < steps && voice.power.framesLeft > 0; ++i) StepPower(voice.power);
    voice.position += steps;
    if (voice.position >= length) {
        // Wraps as often as needed. With length 100 and loop start 40, position 90 plus 25 frames
        // gives 115, which becomes 40 + 15 % 60 = 55, just where single steps would land.
        if (voice.settings.loop)
            voice.position = clip.loopStart() + (voice.position - length) % (length - clip.loopStart());
        else voice.finished = true;
    }
    if (voice.stopWhenFaded && voice.power.framesLeft == 0) voice.finished = true;
}

void Mixer::Advance(float* out, int frames) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        const AudioClip& clip = *voice.clip;
        // Its fade waits too, since power is stepped only along with the position.
        if (!clip.ready()) continue;  // waits at its start for the samples
        if (!out) SkipVoice(voice, frames);
        else if (clip.storage() == SampleStorage::Float) AdvanceVoice(voice, clip.samples().data(), 1.0f, out, frames);
        else AdvanceVoice(voice, clip.wholeSamples().data(), 1.0f / 32767.0f, out, frames);
    }
    // Moved after the voices, because each of them reads the glide from the block's first frame
    // through GainAt. Moving it earlier, or once per voice, would shift the ramp.
    for (Glide& bus : buses_) Move(bus, frames);
    // A clip let go here could be the last hold on it; it is freed on the game's thread.
    for (Voice& voice : voices_)
        if (voice.finished && finishedClips_.size() < finishedClips_.capacity()) finishedClips_.push_back(std::move(voice.clip));
    // Runs after the clips were moved out, so erasing a parked voice releases nothing here.
    std::erase_if(voices_, [](const Voice& voice) { return voice.finished; });
}

// Call regularly from the game's thread: Advance parks clips only while the list has room. The
// swap hands the mixer an empty list with its capacity already reserved, and the old clips are
// dropped when the local vector dies, after the lock is released.
void Mixer::ReleaseFinished() {
    std::vector<AudioClipRef> finished;
    finished.reserve(kFinishedCapacity);
    {
        std::lock_guard lock(mutex_);
        std::swap(finished, finishedClips_);
    }
}

template <class Sample>
void Mixer::AdvanceVoice(Voice& voice, const Sample* samples, float scale, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const int channels = clip.channels();
    const int length = clip.frameCount();
    const Glide& bus = buses_[static_cast<std::size_t>(voice.settings.bus)];
    const float heard = (voice.settings.mute ? 0.0f : listenerVolume_) * scale;
    for (int i = 0; i < frames && !voice.finished; ++i) {
        // StepPower changes the voice, so it must run exactly once per frame, even for a muted
        // voice, whose fade and position go on.
        const float gain = heard * std::sqrt(StepPower(voice.power)) * GainAt(bus, i);
        const Sample* frame = samples + static_cast<std::size_t>(voice.position) * channels;
        out[i * kChannels] += static_cast<float>(frame[0]) * gain;
        // The last channel feeds the right side: a mono clip gives frame[0] to both, a stereo one
        // its second sample.
        out[i * kChannels + 1] += static_cast<float>(frame[channels - 1]) * gain;
        if (++voice.position == length) {
            if (voice.settings.loop) voice.position = clip.loopStart();
            else voice.finished = true;
        }
        if (voice.stopWhenFaded && voice.power.framesLeft == 0) voice.finished = true;
    }
}

// Moves one frame and returns the new power. From 0 to 1 over 4 frames it gives 0.25, 0.5, 0.75,
// then the target itself, so rounding in the steps never lingers. The floor at zero protects the
// caller's square root.
float Mixer::StepPower(Glide& power) {
    if (power.framesLeft > 0 && --power.framesLeft > 0) power.value += power.step;
    else power.value = power.target;
    return std::max(power.value, 0.0f);
}

// The value `frame` frames into the block, without changing the glide. The + 1 matches StepPower,
// whose first frame is already one step along.
float Mixer::GainAt(const Glide& glide, int frame) {
    return frame < glide.framesLeft ? glide.value + glide.step * static_cast<float>(frame + 1) : glide.target;
}

void Mixer::Move(Glide& glide, int frames) {
    if (frames >= glide.framesLeft) {
        glide.value = glide.target;
        glide.framesLeft = 0;
    } else {
        glide.value += glide.step * static_cast<float>(frames);
        glide.framesLeft -= frames;
    }
}

// Starts from the current value, so turning a glide around midway causes no jump. Negative or
// non-finite times arrive at once; the old step is then left in place, unread while framesLeft is
// 0.
void Mixer::Aim(Glide& glide, float target, float seconds) {
    const int frames = std::isfinite(seconds) ? static_cast<int>(std::lround(std::max(seconds, 0.0f) * kAudioSampleRate)) : 0;
    glide.target = target;
    glide.framesLeft = frames;
    if (frames == 0) glide.value = target;
    else glide.step = (target - glide.value) / static_cast<float>(frames);
}

}  // namespace engine
