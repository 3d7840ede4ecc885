#pragma once

#include <SDL.h>

#include <future>
#include <string>

namespace engine {

class Mixer;

// The sound card, fed by a mixer from SDL's audio thread: 48 kHz stereo float with a
// small buffer, so a punch is heard within a few milliseconds of the hit. Opening it may
// wait on the sound system (a tenth of a second for ALSA's default device), so it opens on
// a thread of its own and starts playing once its owner takes it up.
class AudioDevice {
public:
    static constexpr int kBufferFrames = 256;

    explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts opening the device and returns at once.
    void BeginOpen();
    // Takes up the device once its opening has finished (with `wait`, waiting for it to
    // finish): true when it is open. Without a device, the reason goes to the log.
    bool FinishOpen(bool wait);
    // Opens the device and waits for it: false, with the reason in the log, when there is none.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    void SetPaused(bool paused);

private:
    struct Opened {
        SDL_AudioDeviceID device = 0;
        std::string error;  // why there is none
    };
    static void Fill(void* mixer, Uint8* stream, int bytes);

    Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::future<Opened> opening_;
    bool paused_ = false;        // as the owner last asked, also while the device is still opening
    bool audioStarted_ = false;  // SDL's audio, from BeginOpen to Close, with a device or not
};

}  // namespace engine
