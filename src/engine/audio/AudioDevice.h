#pragma once

#include <SDL.h>

namespace engine {

class Mixer;

// The sound card, fed by a mixer from SDL's audio thread: 48 kHz stereo float with a
// small buffer, so a punch is heard within a few milliseconds of the hit.
class AudioDevice {
public:
    static constexpr int kBufferFrames = 256;

    explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False, with the reason in the log, when there is no device to play on.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    void SetPaused(bool paused);

private:
    static void Fill(void* mixer, Uint8* stream, int bytes);

    Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
