/*
 * Checks how a sound effect written as JSON becomes a SynthRecipe. Read() parses the text and
 * builds the recipe, and the tests look at the written fields, the defaults of those left out, the
 * layers that crackle generates, and the messages for faulty entries. Those messages are checked
 * through ExpectRefused, which calls Read and expects a DataError.
 */
#include "Refusal.h"

#include "engine/audio/SynthRecipeFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// The recipe's name, "zap", comes from the caller and not from the JSON, while "sounds.json" is
// the name that faults are reported under.
SynthRecipe Read(const std::string& text) { return ReadSynthRecipe(DataNode::Parse(text, "sounds.json"), "zap"); }

}  // namespace

// The first layer writes out its envelope, filter and vibrato in full, and the second gives just
// its wave and length, so one recipe shows both the reading and the defaults.
TEST(SynthRecipeFile, ReadsEveryFieldAndLeavesTheRestAtTheirDefaults) {
    const SynthRecipe recipe = Read(R"({
        "seed": 9, "gain": 0.5, "tail": 0.2,
        "layers": [
            {"wave": "saw", "start": 0.1, "length": 0.3, "frequency": 220, "frequencyEnd": 110, "gain": 0.7, "drive": 2,
             "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.4, "release": 0.1},
             "filter": {"kind": "bandPass", "cutoff": 900, "cutoffEnd": 300, "resonance": 3},
             "vibrato": {"rate": 6, "depth": 0.5, "onset": 0.2}},
            {"wave": "pinkNoise", "length": 0.2}
        ],
        "echo": {"delay": 0.08, "feedback": 0.2, "mix": 0.3},
        "reverb": {"roomSize": 0.7, "damping": 0.6, "mix": 0.25}
    })");
    EXPECT_EQ(recipe.name, "zap");
    EXPECT_EQ(recipe.seed, 9u);
    EXPECT_FLOAT_EQ(recipe.gain, 0.5f);
    EXPECT_FLOAT_EQ(recipe.tail, 0.2f);
    // Stops the test when a layer is missing, because both are indexed below.
    ASSERT_EQ(recipe.layers.size(), 2u);
    const SynthLayer& saw = recipe.layers[0];
    EXPECT_EQ(saw.waveform, Waveform::Saw);
    EXPECT_FLOAT_EQ(saw.start, 0.1f);
    EXPECT_FLOAT_EQ(saw.length, 0.3f);
    EXPECT_FLOAT_EQ(saw.frequency, 220.0f);
    EXPECT_FLOAT_EQ(saw.frequencyEnd, 110.0f);
    EXPECT_FLOAT_EQ(saw.gain, 0.7f);
    EXPECT_FLOAT_EQ(saw.drive, 2.0f);
    EXPECT_FLOAT_EQ(saw.envelope.attack, 0.01f);
    EXPECT_FLOAT_EQ(saw.envelope.decay, 0.05f);
    EXPECT_FLOAT_EQ(saw.envelope.sustain, 0.4f);
    EXPECT_FLOAT_EQ(saw.envelope.release, 0.1f);
    EXPECT_EQ(saw.filter.kind, FilterKind::BandPass);
    EXPECT_FLOAT_EQ(saw.filter.cutoff, 900.0f);
    EXPECT_FLOAT_EQ(saw.filter.cutoffEnd, 300.0f);
    EXPECT_FLOAT_EQ(saw.filter.resonance, 3.0f);
    EXPECT_FLOAT_EQ(saw.vibrato.rate, 6.0f);
    EXPECT_FLOAT_EQ(saw.vibrato.depth, 0.5f);
    EXPECT_FLOAT_EQ(saw.vibrato.onset, 0.2f);
    EXPECT_FLOAT_EQ(recipe.echo.delay, 0.08f);
    EXPECT_FLOAT_EQ(recipe.echo.feedback, 0.2f);
    EXPECT_FLOAT_EQ(recipe.echo.mix, 0.3f);
    EXPECT_FLOAT_EQ(recipe.reverb.roomSize, 0.7f);
    EXPECT_FLOAT_EQ(recipe.reverb.damping, 0.6f);
    EXPECT_FLOAT_EQ(recipe.reverb.mix, 0.25f);

    const SynthLayer& noise = recipe.layers[1];
    // Comparing with a fresh SynthLayer keeps this test right when a default value is changed:
    // what it asks is that the reader leaves unwritten fields alone.
    const SynthLayer defaults;
    EXPECT_EQ(noise.waveform, Waveform::PinkNoise);
    EXPECT_FLOAT_EQ(noise.start, defaults.start);
    EXPECT_FLOAT_EQ(noise.gain, defaults.gain);
    EXPECT_FLOAT_EQ(noise.envelope.attack, defaults.envelope.attack);
    EXPECT_FLOAT_EQ(noise.envelope.release, defaults.envelope.release);
    // No filter and no vibrato are checked as fixed values, because a layer that doesn't ask for
    // them must stay plain.
    EXPECT_EQ(noise.filter.kind, FilterKind::None);
    EXPECT_FLOAT_EQ(noise.vibrato.depth, 0.0f);
    // A recipe without a seed gets 1, so it still has a fixed one. This also shows that a wave and
    // a length are enough for a layer.
    EXPECT_EQ(Read(R"({"layers": [{"wave": "sine", "length": 1}]})").seed, 1u);
}

// Crackle adds its pops after the written layers, so the written ones keep their noise.
TEST(SynthRecipeFile, CrackleAddsItsPopsAfterTheLayersThinningOutOverItsSpan) {
    // One written layer and 6 pops make 7, with the pops at indices 1 to 6. The first pop starts
    // at "from", 0.2 s, and the last at "to", 0.9 s.
    const SynthRecipe recipe = Read(R"({"layers": [{"wave": "sine", "length": 1}],
                                        "crackle": {"count": 6, "from": 0.2, "to": 0.9, "gain": 0.5}})");
    ASSERT_EQ(recipe.layers.size(), 7u);
    EXPECT_EQ(recipe.layers[0].waveform, Waveform::Sine);
    EXPECT_FLOAT_EQ(recipe.layers[1].start, 0.2f);
    EXPECT_NEAR(recipe.layers[6].start, 0.9f, 1e-5f);
    // Each gap between pops must be longer than the one before it, and each pop quieter than the
    // last. At i = 2 there is no earlier gap to compare with, as layer 0 is the written sine and
    // not a pop, so the first gap need only be above 0.
    for (std::size_t i = 2; i < recipe.layers.size(); ++i) {
        EXPECT_GT(recipe.layers[i].start - recipe.layers[i - 1].start,
                  i > 2 ? recipe.layers[i - 1].start - recipe.layers[i - 2].start : 0.0f);
        EXPECT_LT(recipe.layers[i].gain, recipe.layers[i - 1].gain);
    }
}

// A fault is located by the path to it, with list entries by index and objects by name, as in
// "layers[0] envelope sustain". A misspelt field such as "gian" is refused and not skipped, or the
// author would hear a default and never learn why. Values out of range are refused too, not
// clamped, and the message gives both limits and what was found.
TEST(SynthRecipeFile, AFaultNamesTheFileTheEntryAndWhatWasWrong) {
    // The expected text may be just the start of what is said: "must be one of" leaves out the
    // list of waves, so a new waveform doesn't break the case. Echo feedback stops at 0.95 because
    // repeats at 1 or more would never fade.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"layers": []})", "sounds.json: layers: needs at least one layer"},
        {R"({"layers": [{"wave": "sine"}]})", "sounds.json: layers[0]: missing \"length\""},
        {R"({"layers": [{"wave": "cello", "length": 1}]})", "sounds.json: layers[0] wave: must be one of"},
        {R"({"layers": [{"wave": "sine", "length": 1, "gian": 2}]})", "sounds.json: layers[0]: unknown field \"gian\""},
        {R"({"layers": [{"wave": "sine", "length": 1, "envelope": {"sustain": 2}}]})",
         "sounds.json: layers[0] envelope sustain: must be between 0 and 1, found 2"},
        {R"({"layers": [{"wave": "sine", "length": 1, "filter": {"cutoff": 500}}]})",
         "sounds.json: layers[0] filter: missing \"kind\""},
        {R"({"layers": [{"wave": "sine", "length": 1}], "echo": {"delay": 0.1, "feedback": 1.5}})",
         "sounds.json: echo feedback: must be between 0 and 0.95, found 1.5"},
        {R"({"layers": [{"wave": "sine", "length": 1}], "crackle": {"count": 1, "from": 0, "to": 1, "gain": 1}})",
         "sounds.json: crackle count: must be between 2 and 200, found 1"},
    };
    for (const auto& c : cases) audiotest::ExpectRefused(Read, c.text, c.message);
}
