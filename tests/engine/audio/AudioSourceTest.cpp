/*
 * Drives audio sources through the real frame loop with no sound device, so that each frame moves
 * the mixer on by a fixed number of samples and the end of a sound can be predicted to the frame.
 * The tests follow a source from its component settings to its voice in the mixer, and check what
 * stops that voice: the clip's end, disabling, destruction or a change of clip. They also cover
 * objects that exist for a single sound, and sources used with no audio system at all.
 */
#include "Signal.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundOneShot.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 120.0;  // 400 samples at 48 kHz
// Clip lengths below are multiples of this, so a clip ends exactly on a frame boundary.
constexpr int kFrameSamples = kAudioSampleRate / 120;

// A headless engine with the audio system and no device, stepped by the real frame loop.
class HeadlessAudio : public ::testing::Test {
protected:
    // The system has to be added before a test creates sources, because a source that plays on
    // creation needs the mixer at that moment.
    HeadlessAudio() { engine.AddSystem(audio); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }

    AudioSystem audio;  // outlives the engine's objects, whose sources stop on destruction
    Engine engine;
};

}  // namespace

TEST_F(HeadlessAudio, PlaybackEndsAfterTheClipsLengthOfRealTime) {
    // The clip holds 12 * 400 = 4800 samples: 4400 have played after 11 frames, so it still
    // sounds, and frame 12 uses up the rest.
    auto& source = GameObject::Create("Source")->AddComponent<AudioSource>(audiotest::Constant(0.5f, 12 * kFrameSamples));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(11);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    // Sound runs on real time: a stopped game clock does not hold a sound forever.
    Time::SetTimeScale(0.0f);
    source.Play();
    Frames(12);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, PlayOnCreateStartsWithTheObjectAlsoInATemplate) {
    const AudioClipRef clip = audiotest::Constant(0.5f, kAudioSampleRate);
    // The last argument asks for play on create, and the sound starts within AddComponent, before
    // any frame has run.
    auto& direct = GameObject::Create("Direct")->AddComponent<AudioSource>(clip, VoiceSettings{}, true);
    EXPECT_TRUE(direct.isPlaying());

    const Prefab sound("Sound", [clip](GameObject& root) {
        auto& source = root.AddComponent<AudioSource>();
        source.SetClip(clip);  // set after adding: creation waits until the template is built
        source.SetPlayOnCreate(true);
    });
    EXPECT_TRUE(sound.Instantiate()->GetComponent<AudioSource>()->isPlaying());

    auto& quiet = GameObject::Create("Quiet")->AddComponent<AudioSource>(clip);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(HeadlessAudio, SourceSettingsReachThePlayingSound) {
    auto& source = GameObject::Create("Source")->AddComponent<AudioSource>(audiotest::Constant(0.5f, kAudioSampleRate));
    source.SetVolume(0.5f);
    source.Play();
    Mixer& mixer = audio.mixer();
    // Rendering pulls samples straight from the mixer without running a frame; 0.5 from the clip
    // times 0.5 volume gives 0.25. The one-second clip is far longer than all these short renders
    // together.
    EXPECT_FLOAT_EQ(audiotest::Render(mixer, 8)[0], 0.25f);
    source.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(audiotest::Render(mixer, 8)[0], 0.5f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(audiotest::Peak(audiotest::Render(mixer, 8)), 0.0f);
    // Muting silences the voice but keeps it alive, so unmuting needs no new Play.
    EXPECT_TRUE(source.isPlaying());
    source.SetMute(false);
    mixer.SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(audiotest::Render(mixer, 8)[0], 0.25f);
}

TEST_F(HeadlessAudio, DisablingDestroyingOrChangingTheClipStopsTheSound) {
    const AudioClipRef clip = audiotest::Constant(0.5f, kAudioSampleRate);
    auto& disabled = GameObject::Create("Disabled")->AddComponent<AudioSource>(clip, VoiceSettings{.loop = true}, true);
    GameObject* deactivated = GameObject::Create("Deactivated");
    auto& onDeactivated = deactivated->AddComponent<AudioSource>(clip, VoiceSettings{.loop = true}, true);
    auto& changed = GameObject::Create("Changed")->AddComponent<AudioSource>(clip, VoiceSettings{.loop = true}, true);
    GameObject* destroyed = GameObject::Create("Destroyed");
    destroyed->AddComponent<AudioSource>(clip, VoiceSettings{.loop = true}, true);
    // All four sounds loop, so none can end by itself and a drop in this count means a voice was
    // stopped.
    EXPECT_EQ(audio.mixer().playingCount(), 4);

    disabled.SetEnabled(false);
    deactivated->SetActive(false);
    changed.SetClip(audiotest::Constant(0.1f, 10));
    Destroy(destroyed);
    // The destroyed object has no source left to ask, so its voice is checked through the mixer's
    // count after this frame.
    Frames(1);
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_FALSE(onDeactivated.isPlaying());
    EXPECT_FALSE(changed.isPlaying());
    EXPECT_EQ(audio.mixer().playingCount(), 0);

    // A disabled source does not start.
    disabled.Play();
    EXPECT_FALSE(disabled.isPlaying());
}

TEST_F(HeadlessAudio, AOneShotSoundEndsItsObjectWhenItHasPlayedMutedOrNot) {
    const AudioClipRef clip = audiotest::Constant(0.5f, 6 * kFrameSamples);
    GameObject* loud = SoundOneShot::Spawn(clip, 0.8f);
    GameObject* muted = SoundOneShot::Spawn(clip);
    muted->GetComponent<AudioSource>()->SetMute(true);
    // Weak references can still be tested after the objects are gone, when the raw pointers may no
    // longer be used.
    const WeakRef<GameObject> loudRef(loud), mutedRef(muted);
    EXPECT_FLOAT_EQ(loud->GetComponent<AudioSource>()->volume(), 0.8f);
    EXPECT_EQ(loud->name(), "Sound constant");

    Frames(6);  // the last frame of the clip plays in frame 6
    EXPECT_TRUE(loudRef);
    EXPECT_TRUE(mutedRef);
    Frames(1);  // seen as ended in the next frame's late step, gone at its end
    EXPECT_FALSE(loudRef);
    EXPECT_FALSE(mutedRef);
    EXPECT_EQ(audio.mixer().playingCount(), 0);
}

TEST_F(HeadlessAudio, AOneShotTemplateWithoutAClipGoesAtOnce) {
    const Prefab silent("Silent", [](GameObject& root) {
        root.AddComponent<AudioSource>().SetPlayOnCreate(true);
        root.AddComponent<SoundOneShot>();
    });
    // With no clip there is no voice to wait for, so the object goes in its first frame instead of
    // one frame after a sound ends.
    const WeakRef<GameObject> object(silent.Instantiate());
    Frames(1);
    EXPECT_FALSE(object);
}

TEST(AudioWithoutSystem, SourcesStaySilentAndDoNotFail) {
    Engine engine;
    // No audio system was added to this engine, so neither play on create nor the explicit Play
    // can start a voice, and the later volume change and Stop act on a source that has none.
    auto& source = GameObject::Create("Source")->AddComponent<AudioSource>(audiotest::Constant(0.5f, 100), VoiceSettings{}, true);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.SetVolume(0.3f);
    source.Stop();
    engine.RunFrame(kFrame);
}
