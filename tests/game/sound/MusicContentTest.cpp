/*
 * Holds the shipped music to its promises: the tracks parse, each stage cues its own pair, loops
 * join smoothly, one-shots die away, and a broken file costs only its own track. The checks work
 * on two views of a track under the same name: the parsed score from Music(), which gives bars,
 * beats and ceiling, and the rendered clip from Ready(), which gives samples. The stage test
 * drives real scenes through a MusicSession without output, where the player notes what it is
 * asked for but plays nothing. The malformed-track test reads a temporary folder of its own
 * instead of the shared content.
 */
#include "MusicSession.h"

#include "engine/core/Log.h"
#include "game/content/ContentLibrary.h"
#include "game/content/music/MusicTracks.h"
#include "game/scenes/StageScenes.h"
#include "support/TempPath.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace musictest;
using engine::MusicTrack;

namespace {

// Frames per second, so kRate / 200 below spans 5 ms and kRate / 100 spans 10 ms.
constexpr int kRate = engine::kAudioSampleRate;

const game::MusicTracks& Music() { return game::MusicTracksContent().Get(); }

// Bars become beats, then seconds: 32 bars of 4 beats at 0.5 s a beat last 64 s.
float SecondsOf(const MusicTrack& track, int bars) {
    return static_cast<float>(bars * track.beatsPerBar) * track.SecondsPerBeat();
}

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(MusicContent, EveryTrackReadsCleanly) {
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Music().faults.empty()) << Music().faults.front();
    for (std::string_view name : {game::MusicPlayer::kHubTrack, game::MusicPlayer::kVictoryTrack,
                                  game::MusicPlayer::kDefeatTrack, std::string_view("splash")})
        EXPECT_NE(Music().Find(name), nullptr) << name;
}

// Each stage asks for its own music and ambience, and its music plays a minute or more
// before it first goes round, and goes round a minute or more each time.
TEST(MusicContent, EveryStageCuesItsOwnMinuteOfMusicOverItsOwnAmbience) {
    // Sets keep one copy of a name, so two stages sharing a track would leave 4 entries and fail
    // the counts at the end.
    std::set<std::string> tracks;
    std::set<std::string> ambiences;
    for (int stage = 1; stage <= 5; ++stage) {
        // A fresh session for each stage keeps the previous stage's cue from being mistaken for
        // this one's.
        MusicSession session(false);
        game::RegisterStageScenes(session.engine.scenes());
        session.engine.LoadSceneNow("Stage" + std::to_string(stage));
        session.engine.RunFrame(kFrame);
        const MusicTrack* music = Music().Find(session.player.track());
        const MusicTrack* ambience = Music().Find(session.player.ambience());
        // Stops here on an unknown name, before either pointer is dereferenced.
        ASSERT_TRUE(music && ambience) << "Stage" << stage << " asks for \"" << session.player.track() << "\" and \""
                                       << session.player.ambience() << "\"";
        ASSERT_TRUE(music->loops() && ambience->loops()) << music->name;
        // Only the bars from the loop section on are repeated. With 40 bars, 8 of them before the
        // loop section, each return plays 32.
        const int loopBars = music->Bars() - music->BarsBefore(music->loopSection);
        EXPECT_GE(SecondsOf(*music, music->Bars()), 60.0f) << music->name;
        EXPECT_GE(SecondsOf(*music, loopBars), 60.0f) << music->name;
        tracks.insert(music->name);
        ambiences.insert(ambience->name);
    }
    EXPECT_EQ(tracks.size(), 5u);
    EXPECT_EQ(ambiences.size(), 5u);
}

// Where a looping clip goes back, the step from its last sample to its loop point is no
// bigger than the music's own steps around there, and every clip keeps under its ceiling.
TEST(MusicContent, EveryLoopJoinsWithoutAClickAndEveryClipStaysUnderItsCeiling) {
    for (const auto& [name, track] : Music().tracks) {
        const engine::AudioClipRef clip = Ready(name);
        float peak = 0.0f;
        for (int frame = 0; frame < clip->frameCount(); ++frame)
            peak = std::max({peak, std::abs(clip->Sample(frame, 0)), std::abs(clip->Sample(frame, 1))});
        EXPECT_LE(peak, track.ceiling + 0.02f) << name;
        // A one-shot has no loop point to join, but its ceiling has been checked by now.
        if (!track.loops()) continue;
        const int end = clip->frameCount() - 1;
        const int loop = clip->loopStart();
        for (int side = 0; side < 2; ++side) {
            const auto at = [&](int frame) { return clip->Sample(frame, side); };
            // The yardstick is the music's own movement in the 5 ms after the loop point and the 5
            // ms before the end, measured for each side alone. If its largest step is 0.04, the
            // jump from the last frame to the loop frame may be up to 0.06.
            float largestStep = 0.0f;
            for (int i = 1; i < kRate / 200; ++i)
                largestStep = std::max({largestStep, std::abs(at(loop + i) - at(loop + i - 1)), std::abs(at(end - i + 1) - at(end - i))});
            EXPECT_LE(std::abs(at(loop) - at(end)), 1.5f * largestStep) << name << " side " << side;
        }
    }
}

TEST(MusicContent, TheStingsAndTheSplashPlayOnceAndFadeToSilence) {
    for (const char* name : {"victory", "defeat", "splash"}) {
        const MusicTrack* track = Music().Find(name);
        ASSERT_NE(track, nullptr) << name;
        EXPECT_FALSE(track->loops()) << name;
        const engine::AudioClipRef clip = Ready(name);
        EXPECT_GT(clip->lengthSeconds(), 3.0f) << name;
        EXPECT_LT(clip->lengthSeconds(), 15.0f) << name;
        float ending = 0.0f;
        for (int frame = clip->frameCount() - kRate / 100; frame < clip->frameCount(); ++frame)
            ending = std::max({ending, std::abs(clip->Sample(frame, 0)), std::abs(clip->Sample(frame, 1))});
        // A thousandth of full scale is 60 dB down, and the loudest sample of the last 10 ms must
        // stay below it.
        EXPECT_LT(ending, 1e-3f) << name;
    }
}

// Unlike the content that stops the game from starting, a broken track only goes missing:
// it is named with what was wrong, and the tracks beside it read as ever.
TEST(MusicContent, AMalformedTrackIsNamedAndLeftOutWhileTheOthersRead) {
    const std::filesystem::path folder = test_support::TempPath("music-broken");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "tracks");
    const std::filesystem::path assets = game::AssetPath("music");
    std::filesystem::copy_file(assets / "instruments.json", folder / "instruments.json");
    const std::string victory = Text(assets / "tracks" / "victory.json");
    // An unaltered copy under a new name is the healthy neighbour. Each temporary stream closes at
    // the end of its statement, so the files are complete before they are read.
    std::ofstream(folder / "tracks" / "fanfare.json") << victory;
    std::string misspelt = victory;
    // Swaps only the two characters of the first note, giving "H5 - G4". The phrase has to exist
    // in victory.json, since replace throws when find returns npos.
    misspelt.replace(misspelt.find("C5 - G4"), 2, "H5");
    std::ofstream(folder / "tracks" / "misspelt.json") << misspelt;
    std::ofstream(folder / "tracks" / "torn.json") << victory.substr(0, victory.size() / 2);

    std::vector<std::string> logged;
    // The sink holds a reference to the local list, so it is replaced as soon as the reading is
    // done.
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    const game::MusicTracks music = game::ReadMusicTracks(folder);
    engine::Log::SetSink({});

    EXPECT_NE(music.Find("fanfare"), nullptr);
    EXPECT_EQ(music.Find("misspelt"), nullptr);
    EXPECT_EQ(music.Find("torn"), nullptr);
    // Guards the indexing below, which also relies on misspelt being reported before torn.
    ASSERT_EQ(music.faults.size(), 2u);
    EXPECT_NE(music.faults[0].find("misspelt.json: patterns fanfare notes: bar 1, step 1: \"H5\" is not a note"),
              std::string::npos)
        << music.faults[0];
    EXPECT_NE(music.faults[1].find("torn.json: not valid JSON"), std::string::npos) << music.faults[1];
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("misspelt.json"), std::string::npos) << logged[0];
    std::filesystem::remove_all(folder);
}
