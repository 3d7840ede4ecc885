#include "Signal.h"

#include "engine/audio/MusicRenderer.h"
#include "engine/audio/MusicTrackFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

constexpr int kRate = kAudioSampleRate;

MusicTrack Read(const std::string& text) { return ReadMusicTrack(DataNode::Parse(text, "test.json"), "test"); }

// One channel of interleaved stereo.
std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
    std::vector<float> one;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) one.push_back(stereo[i]);
    return one;
}

float Frequency(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    return crossings * static_cast<float>(kRate) / static_cast<float>(end - begin);
}

// At 120 a minute a bar of four beats is two seconds. An opening bar whose note rings on
// into the repeating part, and a repeating part whose last note, echo and room ring on past
// its end: everything that could be heard at the seam.
std::string RingingTrack(const std::string& repeatingSections, const std::string& loop) {
    return R"({"tempo": 120, "tail": 3, "ceiling": 1, "room": {"roomSize": 0.5, "damping": 0.4, "mix": 0.4},
        "instruments": {
            "keys": {"layers": [{"wave": "triangle", "envelope": {"attack": 0.01, "release": 0.8}},
                                {"wave": "sine", "pitch": 2, "gain": 0.3, "envelope": {"attack": 0.005, "decay": 0.2, "sustain": 0.3, "release": 0.5}}],
                     "gain": 0.5, "pan": -0.4, "reverb": 0.6, "echo": {"beats": 0.75, "feedback": 0.2, "mix": 0.4}},
            "bass": {"layers": [{"wave": "saw", "filter": {"kind": "lowPass", "cutoff": 3}, "filterFollowsPitch": true,
                                 "envelope": {"release": 0.3}}], "gain": 0.4, "pan": 0.3, "width": 0.01}
        },
        "patterns": {
            "opening": {"instrument": "keys", "steps": 1, "notes": "E4+G4 - - -"},
            "tune": {"instrument": "keys", "steps": 2, "notes": ["C5 - E5 - G5 . E5 -", "D5 - - - B4 - - -"]},
            "low": {"instrument": "bass", "steps": 2, "notes": ["C3 . C3 . G2 - . G2", "G2 - - - - - - -"]}
        },
        "sections": [{"name": "intro", "bars": 1, "play": ["opening"]})" + repeatingSections + "]" + loop + "}";
}

std::string Pass(const std::string& name) {
    return R"(, {"name": ")" + name + R"(", "bars": 2, "play": ["tune", "low", {"pattern": "tune", "transpose": -12, "gain": [0.2, 0.6]}]})";
}

}  // namespace

TEST(MusicRenderer, ALoopingClipIsItsOpeningAPassAndTheRingingEndOverTheStart) {
    const MusicTrack looping = Read(RingingTrack(Pass("verse"), R"(, "loop": "verse")"));
    const MusicLayout layout = MusicRenderer::Layout(looping);
    EXPECT_EQ(layout.introFrames, 2 * kRate);
    EXPECT_EQ(layout.bodyFrames, 4 * kRate);
    EXPECT_EQ(layout.tailFrames, 3 * kRate);
    EXPECT_EQ(layout.frameCount(), 2 * kRate + 4 * kRate + 3 * kRate);
    EXPECT_EQ(layout.loopStart(), 2 * kRate + 3 * kRate);

    const MusicLayout once = MusicRenderer::Layout(Read(RingingTrack(Pass("verse"), "")));
    EXPECT_FALSE(once.loops);
    EXPECT_EQ(once.introFrames, 0);
    EXPECT_EQ(once.bodyFrames, 6 * kRate);
    EXPECT_EQ(once.loopStart(), 0);
    EXPECT_EQ(MusicRenderer::Render(Read(RingingTrack(Pass("verse"), ""))).size(),
              static_cast<std::size_t>(once.frameCount()) * 2);
}

// The clip played with its loop sounds sample for sample like the same music written out
// three times and played straight through: the seam cannot be heard because it is not there.
TEST(MusicRenderer, TheLoopJoinsAsIfTheMusicPlayedOn) {
    const MusicTrack looping = Read(RingingTrack(Pass("verse"), R"(, "loop": "verse")"));
    const MusicLayout layout = MusicRenderer::Layout(looping);
    const std::vector<float> clip = MusicRenderer::Render(looping);
    const std::vector<float> straight = MusicRenderer::Render(Read(RingingTrack(Pass("one") + Pass("two") + Pass("three"), "")));

    const std::size_t heard = static_cast<std::size_t>(layout.introFrames + 2 * layout.bodyFrames + layout.tailFrames);
    float largestDifference = 0.0f;
    float loudest = 0.0f;
    std::size_t frame = 0;
    for (std::size_t i = 0; i < heard; ++i) {
        for (int side = 0; side < 2; ++side) {
            largestDifference = std::max(largestDifference, std::abs(clip[2 * frame + side] - straight[2 * i + side]));
            loudest = std::max(loudest, std::abs(straight[2 * i + side]));
        }
        if (++frame == static_cast<std::size_t>(layout.frameCount())) frame = static_cast<std::size_t>(layout.loopStart());
    }
    EXPECT_GT(loudest, 0.2f);
    EXPECT_LT(largestDifference, 2e-4f);
}

TEST(MusicRenderer, NotesSoundAtTheirPitchTransposedByTheirSectionAndPlacedBetweenTheSpeakers) {
    const MusicTrack track = Read(R"({"tempo": 120, "ceiling": 1,
        "instruments": {"tone": {"layers": [{"wave": "sine", "envelope": {"attack": 0.01, "release": 0.01}}], "gain": 0.5, "pan": -1},
                        "wide": {"layers": [{"wave": "sine", "envelope": {"attack": 0.01, "release": 0.01}}], "gain": 0.5, "width": 0.01}},
        "patterns": {"a": {"instrument": "tone", "steps": 1, "notes": "A4 - - -"},
                     "w": {"instrument": "wide", "steps": 1, "notes": "A4 - - -"}},
        "sections": [{"name": "wide", "bars": 1, "play": ["w"]}, {"name": "low", "bars": 1, "play": ["a"]},
                     {"name": "high", "bars": 1, "play": [{"pattern": "a", "transpose": 12}]}]})");
    const std::vector<float> stereo = MusicRenderer::Render(track);
    const std::vector<float> left = Channel(stereo, 0);
    const std::vector<float> right = Channel(stereo, 1);
    EXPECT_NEAR(Frequency(left, kRate * 5 / 2, kRate * 7 / 2), 440.0f, 2.0f);
    EXPECT_NEAR(Frequency(left, kRate * 9 / 2, kRate * 11 / 2), 880.0f, 2.0f);
    // Centred, each side at -3 dB of the instrument's gain times the notes' default velocity
    // of 0.8; the right one starts ten milliseconds later.
    EXPECT_NEAR(audiotest::Peak(left, 0, 2 * kRate), 0.4f * std::sqrt(0.5f), 0.01f);
    EXPECT_NEAR(audiotest::Peak(right, 0, 2 * kRate), 0.4f * std::sqrt(0.5f), 0.01f);
    const auto firstSound = [](const std::vector<float>& side) {
        std::size_t i = 0;
        while (std::abs(side[i]) < 1e-4f) ++i;
        return i;
    };
    EXPECT_NEAR(static_cast<float>(firstSound(right) - firstSound(left)), 0.01f * kRate, 2.0f);
    // Hard left: all of it on the left.
    EXPECT_NEAR(audiotest::Peak(left, 2 * kRate + 1500, 6 * kRate), 0.4f, 0.01f);
    EXPECT_LT(audiotest::Peak(right, 2 * kRate + 1500, 6 * kRate), 1e-6f);
}

// Too loud a track is held under its ceiling, a little ahead of each peak, and its seam
// still joins: the step across it is no bigger than the music's own steps around it.
TEST(MusicRenderer, TheCeilingHoldsTheLoudestMomentsDownAndKeepsTheSeamSmooth) {
    MusicTrack loud = Read(RingingTrack(Pass("verse"), R"(, "loop": "verse")"));
    loud.gain = 4.0f;
    loud.ceiling = 0.5f;
    const std::vector<float> clip = MusicRenderer::Render(loud);
    EXPECT_LE(audiotest::Peak(clip), 0.5f + 1e-3f);
    const MusicLayout layout = MusicRenderer::Layout(loud);
    for (int side = 0; side < 2; ++side) {
        const std::vector<float> one = Channel(clip, side);
        const std::size_t end = one.size() - 1;
        const std::size_t loop = static_cast<std::size_t>(layout.loopStart());
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < 240; ++i)
            largestStep = std::max({largestStep, std::abs(one[loop + i] - one[loop + i - 1]), std::abs(one[end - i + 1] - one[end - i])});
        EXPECT_LE(std::abs(one[loop] - one[end]), 1.5f * largestStep) << "side " << side;
    }
}

// Scattered hits land where they fall anew in every repeat, as many as asked for.
TEST(MusicRenderer, AScatterDrawsItsHitsAfreshInEveryRepeat) {
    const MusicTrack track = Read(R"({"tempo": 120, "ceiling": 1, "seed": 5,
        "instruments": {"tick": {"layers": [{"wave": "sine", "frequency": 3000, "length": 0.004, "envelope": {"attack": 0.001, "release": 0.002}}]}},
        "patterns": {"rain": {"instrument": "tick", "bars": 1, "scatter": {"hits": 6, "note": "C4", "velocity": [0.5, 0.9]}}},
        "sections": [{"name": "rain", "bars": 2, "play": ["rain"]}]})");
    const std::vector<float> left = Channel(MusicRenderer::Render(track), 0);
    const auto onsets = [&left](std::size_t from, std::size_t to) {
        std::vector<std::size_t> found;
        for (std::size_t i = from; i < to; ++i)
            if (std::abs(left[i]) > 0.05f && (found.empty() || i - found.back() > 480)) found.push_back(i);
        return found;
    };
    const std::vector<std::size_t> first = onsets(0, 2 * kRate);
    std::vector<std::size_t> second = onsets(2 * kRate, 4 * kRate);
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(second.size(), 6u);
    for (std::size_t& onset : second) onset -= 2 * kRate;
    EXPECT_NE(first, second);
}
