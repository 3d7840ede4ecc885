#include "Signal.h"

#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace engine;

// SDL's silent driver runs the same audio thread as a sound card would, so this checks
// that the device really drives the mixer from its own thread.
TEST(AudioDevice, AnOpenDeviceConsumesTheMixerFromItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem audio;
    if (!audio.OpenDevice()) GTEST_SKIP() << "SDL has no silent audio driver here";
    ASSERT_TRUE(audio.deviceOpen());
    const Mixer::VoiceId voice = audio.mixer().Play(audiotest::Constant(0.5f, kAudioSampleRate / 20), {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.mixer().IsPlaying(voice) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(audio.mixer().IsPlaying(voice));
    audio.OnQuit();
    EXPECT_FALSE(audio.deviceOpen());
}

// A device opened beside other work plays only once a frame has begun after it opened: until
// then the frame's own thread alone moves the sounds on, so no sound is moved on twice.
TEST(AudioDevice, ADeviceOpenedAlongsideIsTakenUpAtAFramesStart) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem audio;
    audio.StartOpeningDevice();
    EXPECT_FALSE(audio.deviceOpen()) << "not before a frame begins";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!audio.deviceOpen() && std::chrono::steady_clock::now() < deadline) {
        audio.OnFrameBegin();
        std::this_thread::yield();
    }
    if (!audio.deviceOpen()) GTEST_SKIP() << "SDL has no silent audio driver here";
    const Mixer::VoiceId voice = audio.mixer().Play(audiotest::Constant(0.5f, kAudioSampleRate / 20), {});
    while (audio.mixer().IsPlaying(voice) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(audio.mixer().IsPlaying(voice)) << "the device plays the mixer";
    audio.OnQuit();
    EXPECT_FALSE(audio.deviceOpen());
}
