#include "engine/audio/AudioDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <chrono>

namespace engine {

void AudioDevice::BeginOpen() {
    if (audioStarted_) return;
    // SDL counts the users of its subsystems unguarded, so audio starts on the owner's
    // thread; only opening the device, which may wait, moves to a thread of its own.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: audio could not start: ") + SDL_GetError());
        return;
    }
    audioStarted_ = true;
    opening_ = std::async(std::launch::async, [mixer = &mixer_] {
        SDL_AudioSpec wanted{};
        wanted.freq = kAudioSampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = Mixer::kChannels;
        wanted.samples = kBufferFrames;
        wanted.callback = &AudioDevice::Fill;
        wanted.userdata = mixer;
        // No changes allowed: SDL converts to whatever the hardware wants, so the mixer
        // always sees its own format. The device opens paused.
        Opened opened;
        opened.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (opened.device == 0) opened.error = SDL_GetError();
        return opened;
    });
}

bool AudioDevice::FinishOpen(bool wait) {
    if (!opening_.valid()) return isOpen();
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    const Opened opened = opening_.get();
    if (opened.device == 0) {
        // Audio stops with Close: stopping it may wait for SDL's device watch to wake.
        Log::Warning("No sound: no audio device could be opened: " + opened.error);
        return false;
    }
    device_ = opened.device;
    if (!paused_) SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool AudioDevice::Open() {
    BeginOpen();
    return FinishOpen(true);
}

void AudioDevice::Close() {
    FinishOpen(true);  // one still opening is taken up, to be closed
    if (isOpen()) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

void AudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (isOpen()) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Fill(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
