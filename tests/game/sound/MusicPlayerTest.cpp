#include "MusicSession.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/profile/PrefKeys.h"

#include <functional>
#include <string>

using namespace musictest;
using game::MusicDuck;
using game::MusicPlayer;
namespace keys = game::keys;

namespace {

// The player's mechanics do not depend on what the tracks are, so these tests play the
// stages' ambience, which renders in a fraction of the time of a piece of music; which
// track each scene asks for is tested with the real scenes.
constexpr const char* kFirst = "courtyard-evening";
constexpr const char* kSecond = "rooftop-rain";
constexpr const char* kUnder = "desert-wind";

class MusicPlayback : public ::testing::Test {
protected:
    MusicPlayback() {
        for (const char* track : {kFirst, kSecond, kUnder, "victory", "defeat"}) Ready(track);
    }

    // A track after its crossfade in, two seconds of it, heard with `change` made to the
    // session just before those two seconds.
    static std::vector<float> Heard(const std::function<void(MusicSession&)>& change) {
        MusicSession session;
        session.player.Play(kFirst);
        session.Listen(MusicPlayer::kCrossfadeSeconds + 2.0);
        change(session);
        return session.Listen(2.0);
    }

    static constexpr std::size_t kGlideFrames = 300;  // a setting's short glide, and a little more
};

}  // namespace

TEST(MusicWithoutOutput, RemembersWhatWasAskedForAndPlaysItOnceThereIsAnOutput) {
    Ready(kFirst);
    Ready(kUnder);
    MusicSession session(false);
    session.player.Play(kFirst, kUnder);
    session.Listen(1.0);
    EXPECT_EQ(session.player.track(), kFirst);
    EXPECT_EQ(session.player.ambience(), kUnder);
    EXPECT_EQ(session.audio.mixer().playingCount(), 0);  // a headless run renders and plays no music

    // A window's device opening after the first scene asked still gets that scene's music.
    session.audio.OpenOfflineOutput();
    session.Listen(kFrame);
    EXPECT_EQ(session.audio.mixer().playingCount(), 2);
}

// What a scene asks for fades in while what played fades out, and the two together stay
// about as loud as either alone: no dip to silence, no doubling.
TEST_F(MusicPlayback, ASceneChangeCrossfadesAndTheSumStaysWithinBounds) {
    MusicSession session;
    session.player.Play(kFirst);
    session.Listen(MusicPlayer::kCrossfadeSeconds + 2.0);
    const float firstLevel = Rms(session.Listen(3.0));
    session.player.Play(kSecond, kUnder);
    // The first fading out, the second and its ambience fading in.
    EXPECT_EQ(session.audio.mixer().playingCount(), 3);
    const std::vector<float> crossfade = session.Listen(MusicPlayer::kCrossfadeSeconds);
    const float secondLevel = Rms(session.Listen(3.0));
    EXPECT_EQ(session.audio.mixer().playingCount(), 2);
    const float low = std::min(firstLevel, secondLevel);
    const float high = std::max(firstLevel, secondLevel);
    for (double at = 0.0; at + 0.25 <= MusicPlayer::kCrossfadeSeconds; at += 0.25) {
        const float level = Rms(crossfade, at, at + 0.25);
        EXPECT_GT(Decibels(level / low), -6.0f) << at << " s into the crossfade";
        EXPECT_LT(Decibels(level / high), 3.0f) << at << " s into the crossfade";
    }
    EXPECT_LT(Peak(crossfade), 1.0f);
    session.player.Play(kSecond, kUnder);  // asking again changes nothing
    EXPECT_EQ(session.audio.mixer().playingCount(), 2);
}

// Heard against the same two seconds untouched: the switch silences the music within a few
// milliseconds, and the music volume, the ducks and the master volume scale it exactly.
TEST_F(MusicPlayback, TheSoundSwitchSilencesAtOnceAndTheVolumesAndDucksScaleTheMusic) {
    const std::vector<float> full = Heard([](MusicSession&) {});
    ASSERT_GT(Rms(full), 0.01f);
    const struct {
        const char* what;
        std::function<void(MusicSession&)> change;
        float scale;
        std::size_t fromFrame;
    } cases[] = {
        {"sound off",
         [](MusicSession& s) {
             s.store->SetString(keys::FirstSound, "OK");
             s.store->SetString(keys::Sound, "");
         },
         0.0f, kGlideFrames},
        {"sound on as the settings store it",
         [](MusicSession& s) {
             s.store->SetString(keys::FirstSound, "OK");
             s.store->SetString(keys::Sound, "OK");
         },
         1.0f, 0},
        {"music at half",
         [](MusicSession& s) {
             s.store->SetString(keys::FirstMusicSlider, "OK");
             s.store->SetFloat(keys::MusicSlider, 0.5f);
         },
         0.5f, kGlideFrames},
        {"a music volume the settings have not written yet reads as full",
         [](MusicSession& s) { s.store->SetFloat(keys::MusicSlider, 0.5f); }, 1.0f, 0},
        {"master at a quarter", [](MusicSession& s) { s.audio.mixer().SetListenerVolume(0.25f); }, 0.25f, 0},
        {"paused", [](MusicSession& s) { s.player.SetDuck(MusicDuck::Pause, true); }, MusicPlayer::kDuckedVolume,
         static_cast<std::size_t>(MusicPlayer::kDuckSeconds * engine::kAudioSampleRate) + kGlideFrames},
        {"two ducks are one",
         [](MusicSession& s) {
             s.player.SetDuck(MusicDuck::Pause, true);
             s.player.SetDuck(MusicDuck::Cinematic, true);
         },
         MusicPlayer::kDuckedVolume, static_cast<std::size_t>(MusicPlayer::kDuckSeconds * engine::kAudioSampleRate) + kGlideFrames},
    };
    for (const auto& c : cases) EXPECT_LT(Departure(Heard(c.change), full, c.scale, c.fromFrame), 1e-5f) << c.what;

    // Back on, the music has gone on meanwhile rather than waited.
    const std::vector<float> backOn = Heard([](MusicSession& s) {
        s.store->SetString(keys::FirstSound, "OK");
        s.store->SetString(keys::Sound, "");
        s.Listen(0.5);
        s.store->SetString(keys::Sound, "OK");
    });
    MusicSession reference;
    reference.player.Play(kFirst);
    reference.Listen(MusicPlayer::kCrossfadeSeconds + 2.0 + 0.5);
    EXPECT_LT(Departure(backOn, reference.Listen(2.0), 1.0f, kGlideFrames), 1e-5f);
}

TEST_F(MusicPlayback, DucksHoldWhileAnyReasonDoesAndASceneChangeEndsThem) {
    MusicSession session;
    engine::Mixer& mixer = session.audio.mixer();
    session.player.SetDuck(MusicDuck::Pause, true);
    session.player.SetDuck(MusicDuck::Cinematic, true);
    session.player.SetDuck(MusicDuck::Pause, false);
    EXPECT_TRUE(session.player.ducked());
    EXPECT_FLOAT_EQ(mixer.busVolume(engine::AudioBus::Music), MusicPlayer::kDuckedVolume);
    session.player.SetDuck(MusicDuck::Cinematic, false);
    EXPECT_FALSE(session.player.ducked());
    EXPECT_FLOAT_EQ(mixer.busVolume(engine::AudioBus::Music), 1.0f);

    session.player.SetDuck(MusicDuck::Cinematic, true);
    session.engine.scenes().Register("Elsewhere", [](engine::Scene&) {});
    session.engine.scenes().LoadScene("Elsewhere");
    session.Listen(0.05);
    EXPECT_FALSE(session.player.ducked());
    EXPECT_FLOAT_EQ(mixer.busVolume(engine::AudioBus::Music), 1.0f);
}

// The result panel's call: the music gives way to the sting, which plays once while the
// ambience goes on; the next scene's music comes in afterwards.
TEST_F(MusicPlayback, TheStingsPlayOnceOverTheAmbienceAndMusicComesBackAfter) {
    for (const bool won : {true, false}) {
        MusicSession session;
        engine::Mixer& mixer = session.audio.mixer();
        session.player.Play(kFirst, kUnder);
        session.Listen(MusicPlayer::kCrossfadeSeconds + 0.1);
        ASSERT_EQ(mixer.playingCount(), 2);
        const engine::AudioClipRef sting = Ready(won ? MusicPlayer::kVictoryTrack : MusicPlayer::kDefeatTrack);
        won ? session.player.PlayVictory() : session.player.PlayDefeat();
        EXPECT_EQ(session.player.track(), won ? "victory" : "defeat");
        EXPECT_EQ(mixer.playingCount(), 3);
        const std::vector<float> heard = session.Listen(MusicPlayer::kStingLeadOutSeconds + 0.1);
        EXPECT_EQ(mixer.playingCount(), 2);     // the music has gone; the sting and the ambience play
        EXPECT_GT(Rms(heard, 0.0, 0.5), 0.02f);  // the sting starts at once, at full volume
        session.Listen(sting->lengthSeconds());
        EXPECT_EQ(mixer.playingCount(), 1) << "the sting plays once";
        session.player.Play(kSecond);
        session.Listen(MusicPlayer::kCrossfadeSeconds + 0.1);
        EXPECT_EQ(session.player.track(), kSecond);
        EXPECT_EQ(mixer.playingCount(), 1);
        EXPECT_GT(Rms(session.Listen(1.0)), 0.005f);
    }
}

TEST_F(MusicPlayback, ATrackThatIsNotThereIsNamedAndTheGamePlaysOnWithoutIt) {
    MusicSession session;
    session.player.Play(kFirst);
    session.Listen(MusicPlayer::kCrossfadeSeconds + 0.1);
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    session.player.Play("no-such-track");
    engine::Log::SetSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"no-such-track\""), std::string::npos) << warnings[0];
    session.Listen(MusicPlayer::kCrossfadeSeconds + 0.1);
    EXPECT_EQ(session.audio.mixer().playingCount(), 0);  // silence where it would have played
    session.player.Play(kFirst);
    session.Listen(MusicPlayer::kCrossfadeSeconds + 0.1);
    EXPECT_GT(Rms(session.Listen(1.0)), 0.005f);
}
