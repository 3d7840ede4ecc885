#include "engine/audio/AudioDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <string>

namespace engine {

bool AudioDevice::Open() {
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: audio could not start: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::Fill;
    wanted.userdata = &mixer_;
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
    // sees its own format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        Log::Warning(std::string("No sound: no audio device could be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (!isOpen()) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetPaused(bool paused) {
    if (isOpen()) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Fill(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
