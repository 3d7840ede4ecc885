#include "Signal.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {
constexpr int kSecond = kAudioSampleRate;
}

// A 1 kHz sine of amplitude 0.5 has an RMS of 0.5 / sqrt 2 in each channel; what is heard
// scales with the source volume times the listener volume, and a mute silences it.
TEST(MixerLevels, LevelFollowsSourceVolumeListenerVolumeAndMute) {
    const struct {
        float listener;
        VoiceSettings settings;
        float expectedGain;
    } cases[] = {
        {1.0f, {.volume = 1.0f}, 1.0f},
        {0.5f, {.volume = 1.0f}, 0.5f},
        {1.0f, {.volume = 0.25f}, 0.25f},
        {0.5f, {.volume = 0.5f}, 0.25f},
        {0.0f, {.volume = 1.0f}, 0.0f},
        {1.0f, {.volume = 1.0f, .mute = true}, 0.0f},
        {2.0f, {.volume = 1.0f}, 1.0f},   // clamped to full
        {1.0f, {.volume = -3.0f}, 0.0f},  // clamped to silence
        {std::numeric_limits<float>::quiet_NaN(), {.volume = 1.0f}, 0.0f},
        {1.0f, {.volume = std::numeric_limits<float>::infinity()}, 0.0f},
    };
    const float fullRms = 0.5f / std::sqrt(2.0f);
    for (const auto& c : cases) {
        Mixer mixer;
        mixer.SetListenerVolume(c.listener);
        mixer.Play(audiotest::Sine(0.5f, 1000.0f, kSecond), c.settings);
        const std::vector<float> out = audiotest::Render(mixer, kSecond / 10);
        const float left = audiotest::Rms(out, 0, SIZE_MAX, 2);
        const float right = audiotest::Rms(out, 1, SIZE_MAX, 2);
        EXPECT_NEAR(left, fullRms * c.expectedGain, 1e-3f) << c.listener << " " << c.settings.volume;
        EXPECT_FLOAT_EQ(left, right);
    }
}

TEST(MixerLevels, SoundsAddUpAndTheSumIsLimitedToFullScale) {
    Mixer mixer;
    mixer.Play(audiotest::Constant(0.25f, kSecond), {});
    mixer.Play(audiotest::Constant(0.5f, kSecond), {});
    EXPECT_FLOAT_EQ(audiotest::Peak(audiotest::Render(mixer, 64)), 0.75f);
    mixer.Play(audiotest::Constant(0.75f, kSecond), {});
    const std::vector<float> loud = audiotest::Render(mixer, 64);
    EXPECT_FLOAT_EQ(audiotest::Peak(loud), 1.0f);
    EXPECT_FLOAT_EQ(loud.front(), 1.0f);
}

TEST(MixerLevels, AChangeReachesAPlayingSound) {
    Mixer mixer;
    const Mixer::VoiceId voice = mixer.Play(audiotest::Constant(0.5f, kSecond), {});
    EXPECT_FLOAT_EQ(audiotest::Render(mixer, 16)[0], 0.5f);
    mixer.Change(voice, {.volume = 0.5f});
    EXPECT_FLOAT_EQ(audiotest::Render(mixer, 16)[0], 0.25f);
    mixer.Change(voice, {.volume = 0.5f, .mute = true});
    EXPECT_FLOAT_EQ(audiotest::Peak(audiotest::Render(mixer, 16)), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));  // muted, not stopped
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(audiotest::Peak(audiotest::Render(mixer, 16)), 0.0f);
}

TEST(MixerPlayback, AOneShotEndsOnItsLastFrameAndSilenceFollows) {
    Mixer mixer;
    const Mixer::VoiceId voice = mixer.Play(audiotest::Constant(0.5f, 1000), {});
    std::vector<float> out = audiotest::Render(mixer, 999);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    out = audiotest::Render(mixer, 10);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(out[0], 0.5f);       // frame 999, the last one
    EXPECT_FLOAT_EQ(out[2], 0.0f);       // nothing after it
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST(MixerPlayback, ALoopWrapsWithoutAGapAndNeverEnds) {
    Mixer mixer;
    std::vector<float> ramp(1000);
    for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    const Mixer::VoiceId voice = mixer.Play(std::make_shared<AudioClip>("ramp", ramp), {.loop = true});
    const std::vector<float> out = audiotest::Render(mixer, 3500);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    for (int frame : {0, 999, 1000, 1001, 2999, 3000, 3499})
        EXPECT_FLOAT_EQ(out[frame * 2], ramp[frame % 1000]) << frame;
    mixer.Skip(kSecond * 60);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // A loop turned off mid-way plays to the end of the clip and stops.
    mixer.Change(voice, {.loop = false});
    mixer.Skip(1000);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerPlayback, SkippingMovesSoundsOnLikeRendering) {
    Mixer mixer;
    const Mixer::VoiceId voice = mixer.Play(audiotest::Constant(0.5f, 1000), {});
    mixer.Skip(600);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Skip(400);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

// A run without a device skips rather than renders, one frame's worth at a time; a render
// afterwards must hear what it would have heard had every frame been rendered: a sound past
// its loop point, one played out, one fading to its end and one part way through a fade in.
TEST(MixerPlayback, SkippingLeavesEverySoundWhereRenderingWould) {
    std::vector<float> ramp;
    for (int i = 0; i < 300; ++i) ramp.push_back(static_cast<float>(i) / 300.0f);
    const auto start = [&](Mixer& mixer) {
        mixer.Play(std::make_shared<AudioClip>("ramp", ramp, 1, 120), {.volume = 0.5f, .loop = true});
        mixer.Play(audiotest::Constant(0.25f, 700), {});
        const Mixer::VoiceId leaving = mixer.Play(audiotest::Constant(0.4f, kSecond), {.loop = true});
        mixer.Fade(leaving, 0.0f, 0.01f, true);
        const Mixer::VoiceId arriving = mixer.Play(audiotest::Sine(0.3f, 440.0f, kSecond), {.volume = 0.0f});
        mixer.Fade(arriving, 1.0f, 0.05f);
    };
    Mixer rendered;
    Mixer skipped;
    start(rendered);
    start(skipped);
    for (int frames : {1, 119, 400, 333, 290, 400}) {
        audiotest::Render(rendered, frames);
        skipped.Skip(frames);
        EXPECT_EQ(skipped.playingCount(), rendered.playingCount()) << frames;
        for (Mixer::VoiceId voice = 1; voice <= 4; ++voice)
            EXPECT_EQ(skipped.IsPlaying(voice), rendered.IsPlaying(voice)) << "voice " << voice << " after " << frames;
    }
    EXPECT_EQ(audiotest::Render(skipped, 1500), audiotest::Render(rendered, 1500));
}

TEST(MixerPlayback, NothingToPlayGivesNoVoice) {
    Mixer mixer;
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Play(std::make_shared<AudioClip>("empty", std::vector<float>{}), {.loop = true}), 0u);
    EXPECT_EQ(mixer.playingCount(), 0);
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST(MixerPlayback, StereoClipsKeepTheirSidesAndALoopReturnsToItsLoopPoint) {
    Mixer mixer;
    // Frames 0..99 are heard once; 100..199 repeat. Left counts up, right counts down.
    std::vector<float> frames;
    for (int i = 0; i < 200; ++i) {
        frames.push_back(static_cast<float>(i) / 1000.0f);
        frames.push_back(-static_cast<float>(i) / 1000.0f);
    }
    mixer.Play(std::make_shared<AudioClip>("stereo", frames, 2, 100), {.loop = true});
    const std::vector<float> out = audiotest::Render(mixer, 450);
    for (const auto& [frame, clipFrame] : {std::pair{0, 0}, {99, 99}, {199, 199}, {200, 100}, {299, 199}, {300, 100}, {449, 149}}) {
        EXPECT_FLOAT_EQ(out[frame * 2], clipFrame / 1000.0f) << frame;
        EXPECT_FLOAT_EQ(out[frame * 2 + 1], -clipFrame / 1000.0f) << frame;
    }
}

// Float or 16-bit, a clip made before its samples waits at its start, then plays them.
TEST(MixerPlayback, AClipStillBeingMadeWaitsAtItsStartAndPlaysOnceItsSamplesArrive) {
    for (const SampleStorage storage : {SampleStorage::Float, SampleStorage::Int16}) {
        Mixer mixer;
        auto clip = std::make_shared<AudioClip>("later", 100, 1, 0, storage);
        EXPECT_FALSE(clip->ready());
        const Mixer::VoiceId voice = mixer.Play(clip, {});
        EXPECT_FLOAT_EQ(audiotest::Peak(audiotest::Render(mixer, 500)), 0.0f);
        EXPECT_TRUE(mixer.IsPlaying(voice));  // waiting, not skipped
        std::vector<float> ramp(100);
        for (int i = 0; i < 100; ++i) ramp[i] = -0.5f + static_cast<float>(i) / 100.0f;
        clip->Publish(ramp);
        EXPECT_EQ(clip->storage(), storage);
        const std::vector<float> out = audiotest::Render(mixer, 150);
        for (const int frame : {0, 37, 99}) {
            EXPECT_NEAR(out[frame * 2], ramp[frame], 1.0f / 32767.0f) << frame;  // from its first frame
            EXPECT_FLOAT_EQ(clip->Sample(frame), out[frame * 2]);
        }
        EXPECT_FLOAT_EQ(out[100 * 2], 0.0f);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

// Two unrelated sounds of equal loudness, one fading out as the other fades in: the sum
// stays as loud throughout (a straight-line fade would dip by 3 dB halfway), and the one
// that faded out with stopWhenDone is gone at the end.
TEST(MixerFades, ACrossfadeKeepsTheSummedLevelSteadyAndEndsTheSoundThatLeft) {
    const auto noise = [](std::uint64_t seed) {
        Random random(seed);
        std::vector<float> samples(kSecond * 3);
        for (float& sample : samples) sample = random.Range(-0.5f, 0.5f);
        return std::make_shared<AudioClip>("noise", std::move(samples));
    };
    Mixer mixer;
    const Mixer::VoiceId leaving = mixer.Play(noise(1), {});
    const Mixer::VoiceId arriving = mixer.Play(noise(2), {.volume = 0.0f});
    mixer.Fade(leaving, 0.0f, 1.0f, true);
    mixer.Fade(arriving, 1.0f, 1.0f);
    const std::vector<float> out = audiotest::Render(mixer, kSecond + kSecond / 10);
    const float steady = 0.5f / std::sqrt(3.0f);  // a uniform draw in ±0.5
    for (int window = 0; window < 20; ++window) {
        const std::size_t begin = static_cast<std::size_t>(window) * kSecond / 20 * 2;
        const float level = audiotest::Rms(out, begin, begin + kSecond / 20 * 2, 2);
        EXPECT_NEAR(20.0f * std::log10(level / steady), 0.0f, 0.5f) << "window " << window;
    }
    EXPECT_FALSE(mixer.IsPlaying(leaving));
    EXPECT_TRUE(mixer.IsPlaying(arriving));
    EXPECT_NEAR(audiotest::Rms(audiotest::Render(mixer, kSecond / 10), 0, SIZE_MAX, 2), steady, 0.05f * steady);
}

TEST(MixerFades, ABusScalesOnlyItsOwnSoundsAndGlidesToANewVolume) {
    Mixer mixer;
    mixer.Play(audiotest::Constant(0.4f, kSecond), {});
    mixer.Play(audiotest::Constant(0.2f, kSecond), {.bus = AudioBus::Music});
    mixer.SetBusVolume(AudioBus::Music, 0.5f);
    EXPECT_FLOAT_EQ(audiotest::Render(mixer, 4)[0], 0.4f + 0.1f);
    mixer.SetBusVolume(AudioBus::Music, 0.0f, 0.01f);  // 480 frames
    EXPECT_FLOAT_EQ(mixer.busVolume(AudioBus::Music), 0.0f);
    const std::vector<float> glide = audiotest::Render(mixer, 600);
    EXPECT_NEAR(glide[239 * 2], 0.4f + 0.2f * 0.25f, 1e-4f);  // halfway down
    EXPECT_FLOAT_EQ(glide[479 * 2], 0.4f);
    EXPECT_FLOAT_EQ(glide[599 * 2], 0.4f);
    mixer.SetListenerVolume(0.5f);  // the listener still scales every bus
    mixer.SetBusVolume(AudioBus::Music, 1.0f);
    EXPECT_FLOAT_EQ(audiotest::Render(mixer, 4)[0], 0.5f * (0.4f + 0.2f));
}

// The device's thread renders; a clip whose last sound ends there is kept until the game's
// thread lets go of it, so a minute of music is never freed in the middle of a render.
TEST(MixerPlayback, AClipThatEndsWhileRenderingIsFreedOnlyWhenTheGameLetsGo) {
    Mixer mixer;
    std::weak_ptr<const AudioClip> watched;
    {
        AudioClipRef clip = audiotest::Constant(0.5f, 100);
        watched = clip;
        mixer.Play(std::move(clip), {});
    }
    audiotest::Render(mixer, 200);
    EXPECT_EQ(mixer.playingCount(), 0);
    EXPECT_FALSE(watched.expired());
    mixer.ReleaseFinished();
    EXPECT_TRUE(watched.expired());
}
