/*
 * Renders recipes to clips and checks the samples by measurement: loudness, peak, and pitch by
 * counting zero crossings. Most expected values follow from plain maths on a bare tone, which
 * Tone() builds without any fade, and a test then adds the one feature it is about. The sample
 * recipes serve for the broader checks, that rendering repeats exactly and gives usable sounds.
 * Envelope is tested both by itself, through LevelAt, and in a rendered tone.
 */
#include "SampleRecipes.h"
#include "Signal.h"

#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using audiotest::AtSeconds;

namespace {

// With no attack or release the tone has its full level from the first sample to the last, so its
// RMS can be compared with the textbook figure for the waveform.
SynthLayer Tone(Waveform waveform, float frequency, float length) {
    return {.waveform = waveform, .length = length, .frequency = frequency,
            .envelope = {.attack = 0.0f, .release = 0.0f}};
}

// Upward zero crossings per second over a stretch: the pitch of a plain tone.
float Frequency(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    // The result moves in steps of one crossing per stretch: 2 Hz over 0.5 s, 10 Hz over 0.1 s and
    // 20 Hz over 0.05 s. The tolerances of the tests below are chosen above those steps, so a
    // shorter stretch needs a wider one. `end` must lie past `begin` and within the samples.
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    return crossings * static_cast<float>(kAudioSampleRate) / static_cast<float>(end - begin);
}

}  // namespace

// The samples must be equal to the last bit, so rendering can't draw on the clock or on a random
// state left over from an earlier call.
TEST(Synth, TheSameRecipeRendersTheSameSamplesEveryTime) {
    for (const SynthRecipe& recipe : audiotest::AllSamples()) {
        const AudioClipRef first = Synth::Render(recipe);
        const AudioClipRef second = Synth::Render(recipe);
        EXPECT_EQ(first->samples(), second->samples()) << recipe.name;
        EXPECT_EQ(first->name(), recipe.name);
    }
}

TEST(Synth, TheSeedChangesTheNoiseAndNothingElse) {
    SynthRecipe noisy = audiotest::Explosion();
    SynthRecipe reseeded = noisy;
    reseeded.seed = noisy.seed + 1;
    const AudioClipRef a = Synth::Render(noisy);
    const AudioClipRef b = Synth::Render(reseeded);
    // The seed must not affect the length.
    ASSERT_EQ(a->frameCount(), b->frameCount());
    EXPECT_NE(a->samples(), b->samples());
    // Noise of a different seed is about as loud: a different draw, not a different sound.
    EXPECT_NEAR(audiotest::Rms(a->samples()), audiotest::Rms(b->samples()), 0.15f * audiotest::Rms(a->samples()));

    SynthRecipe tone = audiotest::Coin();  // oscillators only
    // Without noise there is nothing to draw, so even here the samples must match exactly.
    const AudioClipRef c = Synth::Render(tone);
    tone.seed = 99;
    EXPECT_EQ(Synth::Render(tone)->samples(), c->samples());
}

TEST(Synth, SampleRecipesMakeSoundsThatStartAndEndCleanly) {
    for (const SynthRecipe& recipe : audiotest::AllSamples()) {
        const AudioClipRef clip = Synth::Render(recipe);
        const std::vector<float>& samples = clip->samples();
        // The small allowance covers rounding the length to whole frames.
        EXPECT_NEAR(clip->lengthSeconds(), Synth::LengthSeconds(recipe), 1e-4f) << recipe.name;
        // ASSERT ends the test at the first bad sample, where EXPECT would report thousands.
        for (float sample : samples) ASSERT_TRUE(std::isfinite(sample) && std::abs(sample) <= 1.0f) << recipe.name;
        // A silent clip would pass all the other checks here.
        EXPECT_GT(audiotest::Rms(samples), 0.03f) << recipe.name;
        EXPECT_LT(std::abs(samples.front()), 0.05f) << recipe.name;
        // Taking 48 off the size can't wrap around, as even the shortest recipe lasts 0.18 s.
        EXPECT_LT(audiotest::Peak(samples, samples.size() - 48), 0.02f) << recipe.name;  // last millisecond
    }
}

TEST(Synth, LayersStartWhereTheySayAndAddUp) {
    // Every sample of a square wave is at plus or minus its gain, so at gain 0.25 the RMS is 0.25
    // as well. The layers fill 0 to 0.1 s and 0.2 to 0.3 s.
    SynthLayer low = Tone(Waveform::Square, 100.0f, 0.1f);
    low.gain = 0.25f;
    SynthLayer late = low;
    late.start = 0.2f;
    const SynthRecipe recipe{.name = "steps", .layers = {low, late}};
    const std::vector<float> samples = Synth::Render(recipe)->samples();
    EXPECT_EQ(samples.size(), AtSeconds(0.3f));
    EXPECT_NEAR(audiotest::Rms(samples, 0, AtSeconds(0.1f)), 0.25f, 1e-4f);
    // Exactly 0, since without a release a layer leaves nothing behind.
    EXPECT_EQ(audiotest::Peak(samples, AtSeconds(0.1f), AtSeconds(0.2f)), 0.0f);
    EXPECT_NEAR(audiotest::Rms(samples, AtSeconds(0.2f)), 0.25f, 1e-4f);

    // Two equal layers start in the same phase, so they add to 0.25 + 0.25 = 0.5 instead of partly
    // cancelling.
    const SynthRecipe doubled{.name = "doubled", .layers = {low, low}};
    EXPECT_NEAR(audiotest::Rms(Synth::Render(doubled)->samples()), 0.5f, 1e-4f);
}

// At full level the RMS is 1/sqrt(2) for a sine, 1 for a square, and 1/sqrt(3) for both saw and
// triangle. In 0.5 s a 480 Hz tone has 240 cycles; the 4 Hz allowed are two crossings more or
// less.
TEST(Synth, WaveformsHaveTheirPitchAndLevel) {
    const struct {
        Waveform waveform;
        float rms;
    } cases[] = {
        {Waveform::Sine, 1.0f / std::sqrt(2.0f)},
        {Waveform::Square, 1.0f},
        {Waveform::Saw, 1.0f / std::sqrt(3.0f)},
        {Waveform::Triangle, 1.0f / std::sqrt(3.0f)},
    };
    for (const auto& c : cases) {
        const SynthRecipe recipe{.name = "tone", .layers = {Tone(c.waveform, 480.0f, 0.5f)}};
        const std::vector<float> samples = Synth::Render(recipe)->samples();
        EXPECT_NEAR(audiotest::Rms(samples), c.rms, 0.01f) << static_cast<int>(c.waveform);
        EXPECT_NEAR(Frequency(samples, 0, samples.size()), 480.0f, 4.0f) << static_cast<int>(c.waveform);
    }
}

// The glide is even in octaves, not in hertz: after t of its 1 s the pitch is 200 * 4^t. Halfway
// that is 400 Hz, where a straight line would give 500. The first and last stretches are judged at
// their middles, 0.05 s from either end, which gives about 214 and 746 Hz.
TEST(Synth, APitchSweepGlidesFromItsStartToItsEnd) {
    SynthLayer sweep = Tone(Waveform::Sine, 200.0f, 1.0f);
    sweep.frequencyEnd = 800.0f;
    const std::vector<float> samples = Synth::Render({.name = "sweep", .layers = {sweep}})->samples();
    EXPECT_NEAR(Frequency(samples, 0, AtSeconds(0.1f)), 200.0f * std::pow(4.0f, 0.05f), 15.0f);
    EXPECT_NEAR(Frequency(samples, AtSeconds(0.45f), AtSeconds(0.55f)), 400.0f, 15.0f);  // halfway, by ear
    EXPECT_NEAR(Frequency(samples, AtSeconds(0.9f), AtSeconds(1.0f)), 800.0f * std::pow(4.0f, -0.05f), 15.0f);
}

TEST(Synth, FiltersKeepTheirBandAndCutTheRest) {
    // Gives the RMS that is left of a full-level sine after one filter.
    auto level = [](float frequency, FilterKind kind, float cutoff) {
        SynthLayer layer = Tone(Waveform::Sine, frequency, 0.5f);
        layer.filter = {.kind = kind, .cutoff = cutoff};
        const std::vector<float> samples = Synth::Render({.name = "filtered", .layers = {layer}})->samples();
        return audiotest::Rms(samples, AtSeconds(0.1f));  // past the filter's settling
    };
    // The level of the sine with no filter. In its band a filter must keep that level, and the
    // band pass must do so at its centre.
    const float open = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(level(100.0f, FilterKind::LowPass, 1000.0f), open, 0.02f);
    // 8000 Hz lies three octaves above the cutoff. A gentle slope that halves the level each
    // octave would leave 1/8, or 12.5 %, so the 3 % limit asks for a steeper one. The band pass
    // may leave 15 % at a tenth and at ten times its centre.
    EXPECT_LT(level(8000.0f, FilterKind::LowPass, 1000.0f), 0.03f * open);
    EXPECT_NEAR(level(8000.0f, FilterKind::HighPass, 1000.0f), open, 0.02f);
    EXPECT_LT(level(100.0f, FilterKind::HighPass, 1000.0f), 0.03f * open);
    EXPECT_NEAR(level(1000.0f, FilterKind::BandPass, 1000.0f), open, 0.02f);
    EXPECT_LT(level(100.0f, FilterKind::BandPass, 1000.0f), 0.15f * open);
    EXPECT_LT(level(10000.0f, FilterKind::BandPass, 1000.0f), 0.15f * open);
}

TEST(Synth, EchoRepeatsAndReverbRingsAfterTheSoundStops) {
    // The click is over at 0.02 s, long before the first repeat at 0.1 s, so dry sound and echoes
    // never overlap.
    const SynthLayer click = Tone(Waveform::Square, 1000.0f, 0.02f);
    const std::vector<float> echoed =
        Synth::Render({.name = "echo", .layers = {click}, .echo = {.delay = 0.1f, .feedback = 0.5f, .mix = 1.0f},
                       .tail = 0.3f})
            ->samples();
    // With mix 1 the first repeat is as loud as the click, and the second has gone through the
    // feedback once, so 0.5. The tail of 0.3 s keeps the clip running long enough to hold both.
    EXPECT_NEAR(audiotest::Peak(echoed, AtSeconds(0.1f), AtSeconds(0.12f)), 1.0f, 1e-4f);
    EXPECT_NEAR(audiotest::Peak(echoed, AtSeconds(0.2f), AtSeconds(0.22f)), 0.5f, 1e-4f);
    EXPECT_EQ(audiotest::Peak(echoed, AtSeconds(0.13f), AtSeconds(0.19f)), 0.0f);

    // The dry clip has the same tail and is silent in it, which shows that whatever the wet one
    // has there comes from the reverb.
    const SynthRecipe dry{.name = "dry", .layers = {click}, .tail = 0.3f};
    SynthRecipe wet = dry;
    wet.reverb = {.roomSize = 0.7f, .mix = 0.5f};
    EXPECT_EQ(audiotest::Peak(Synth::Render(dry)->samples(), AtSeconds(0.03f)), 0.0f);
    EXPECT_GT(audiotest::Rms(Synth::Render(wet)->samples(), AtSeconds(0.05f), AtSeconds(0.15f)), 0.01f);
}

TEST(Envelope, LevelRisesFallsHoldsAndFadesOut) {
    // For a note of 1 s the release begins at 1 - 0.4 = 0.6 s. At 0.2 s the decay is halfway from
    // 1 to 0.5, so 0.75; at 0.8 s the release is halfway down from 0.5, so 0.25; at 0.99 s there
    // is 0.5 * 0.01 / 0.4 = 0.0125 left. Before the note and from its end on the level is 0.
    const Envelope adsr{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    const struct {
        float time;
        float level;
    } points[] = {
        {-0.1f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f}, {0.3f, 0.5f},
        {0.5f, 0.5f},  {0.6f, 0.5f}, {0.8f, 0.25f}, {0.99f, 0.0125f}, {1.0f, 0.0f}, {2.0f, 0.0f},
    };
    for (const auto& point : points) EXPECT_NEAR(adsr.LevelAt(point.time, 1.0f), point.level, 1e-4f) << point.time;
}

TEST(Envelope, AReleaseLongerThanTheNoteStillLetsTheAttackFinish) {
    // A release of 1 s can't fit in a note of 0.2 s. It starts when the attack ends, at 0.02 s,
    // and is squeezed into the 0.18 s that remain, so at 0.11 s it is halfway down.
    const Envelope slowFade{.attack = 0.02f, .release = 1.0f};
    EXPECT_NEAR(slowFade.LevelAt(0.02f, 0.2f), 1.0f, 1e-4f);
    EXPECT_NEAR(slowFade.LevelAt(0.11f, 0.2f), 0.5f, 1e-4f);
    // Times of zero must not lead to a division by zero: the level is 1 at once and stays there up
    // to the end.
    const Envelope cut{.attack = 0.0f, .release = 0.0f};
    EXPECT_EQ(cut.LevelAt(0.0f, 0.2f), 1.0f);
    EXPECT_EQ(cut.LevelAt(0.1999f, 0.2f), 1.0f);
}

TEST(Envelope, RenderedToneFollowsItsEnvelope) {
    SynthLayer layer = Tone(Waveform::Square, 500.0f, 1.0f);
    layer.envelope = {.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    const std::vector<float> samples = Synth::Render({.name = "shaped", .layers = {layer}})->samples();
    // The peak of a square wave is the envelope's level at that moment. It is taken over about a
    // millisecond either side, in which the attack, the steepest part, climbs about 0.01, and that
    // is the tolerance.
    for (float time : {0.05f, 0.1f, 0.2f, 0.45f, 0.8f})
        EXPECT_NEAR(audiotest::Peak(samples, AtSeconds(time) - 48, AtSeconds(time) + 48),
                    layer.envelope.LevelAt(time, 1.0f), 0.01f)
            << time;
}

// A vibrato of a semitone swings the pitch that far either way at its rate; without depth
// the tone holds still.
TEST(Synth, AVibratoSwingsThePitchByItsDepth) {
    SynthLayer tone = Tone(Waveform::Sine, 1000.0f, 1.0f);
    // At 2 Hz a cycle lasts 0.5 s, so the pitch peaks at 0.125 s and is lowest at 0.375 s, the
    // middles of the two stretches measured. A semitone either way from 1000 Hz is about 1059 and
    // 944 Hz.
    tone.vibrato = {.rate = 2.0f, .depth = 1.0f};
    const AudioClipRef wavering = Synth::Render({.name = "vibrato", .layers = {tone}});
    // The pitch is highest a quarter of a cycle in and lowest three quarters in.
    const std::vector<float>& samples = wavering->samples();
    EXPECT_NEAR(Frequency(samples, AtSeconds(0.10f), AtSeconds(0.15f)), 1000.0f * std::exp2(1.0f / 12.0f), 25.0f);
    EXPECT_NEAR(Frequency(samples, AtSeconds(0.35f), AtSeconds(0.40f)), 1000.0f * std::exp2(-1.0f / 12.0f), 25.0f);
    tone.vibrato.depth = 0.0f;
    const AudioClipRef steady = Synth::Render({.name = "steady", .layers = {tone}});
    EXPECT_NEAR(Frequency(steady->samples(), AtSeconds(0.35f), AtSeconds(0.40f)), 1000.0f, 25.0f);
}
