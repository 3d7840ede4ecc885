#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// Owns the mixer, and the device in windowed runs. Without a device (headless runs and
// tests) it moves the playing sounds on by each frame's real time, so sounds still end
// when they would have been heard to end. An offline output stands in for the device
// where the owner pulls the mix itself (recording it, or a test listening to it).
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current();  // the live system; only while one exists
    static bool Exists();

    Mixer& mixer() { return mixer_; }

    bool OpenDevice();  // waits for it: false, and silent frame-timed playback, when there is no device
    // Starts opening the device beside the caller's own work (the window's) and returns at
    // once; it plays from the first frame that begins after it opened, and until then the
    // sounds move on by frame time, as without a device.
    void StartOpeningDevice() { device_.BeginOpen(); }
    bool deviceOpen() const { return device_.isOpen(); }
    // From now on nothing moves the sounds on but the owner's mixer().Render calls.
    void OpenOfflineOutput() { offline_ = true; }
    // Someone hears the mix: a device or an offline output. Without one there is no point
    // in making sounds only a listener would notice, such as music.
    bool hasOutput() const { return offline_ || device_.isOpen(); }

    void OnFrameBegin() override { device_.FinishOpen(false); }
    void OnFrameEnd() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    Mixer mixer_;
    AudioDevice device_{mixer_};  // after the mixer: closes before it goes
    double unplayedFrames_ = 0.0;  // fraction of a frame carried to the next game frame
    bool offline_ = false;
};

}  // namespace engine
