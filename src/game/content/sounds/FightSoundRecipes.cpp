#include "game/content/sounds/SoundRecipes.h"

namespace game {

using namespace engine;

namespace {

// A swing through the air: soft noise through a band that sweeps from `fromHz` to `toHz`,
// swelling to its loudest near the middle, with a thin hiss of air riding on top.
struct WhooshShape {
    const char* name;
    std::uint64_t seed;
    float length;
    float fromHz;
    float toHz;
    float resonance;  // higher is more of a whistle
    float gain;       // evens out the variants' loudness
};

SynthRecipe Whoosh(const WhooshShape& shape) {
    const Envelope swell{.attack = 0.45f * shape.length, .release = 0.5f * shape.length};
    return {.name = shape.name,
            .seed = shape.seed,
            .gain = shape.gain,
            .layers = {
                {.waveform = Waveform::PinkNoise, .length = shape.length, .gain = 2.6f, .envelope = swell,
                 .filter = {.kind = FilterKind::BandPass, .cutoff = shape.fromHz, .cutoffEnd = shape.toHz,
                            .resonance = shape.resonance}},
                {.waveform = Waveform::WhiteNoise, .length = shape.length, .gain = 0.25f, .envelope = swell,
                 .filter = {.kind = FilterKind::BandPass, .cutoff = 3.0f * shape.fromHz, .cutoffEnd = 3.0f * shape.toHz,
                            .resonance = 0.8f}},
            }};
}

// A fist landing: a low body thump that drops in pitch, a short bright crack of noise on
// the contact, and a muffled smack between them.
struct PunchShape {
    const char* name;
    std::uint64_t seed;
    float thumpHz;
    float thumpEndHz;
    float thumpLength;
    float crackCutoff;
};

SynthRecipe Punch(const PunchShape& shape) {
    return {.name = shape.name,
            .seed = shape.seed,
            .gain = 0.64f,
            .layers = {
                {.waveform = Waveform::Sine, .length = shape.thumpLength, .frequency = shape.thumpHz,
                 .frequencyEnd = shape.thumpEndHz,
                 .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.45f, .release = 0.6f * shape.thumpLength},
                 .drive = 2.5f},
                {.waveform = Waveform::WhiteNoise, .length = 0.045f, .gain = 0.55f,
                 .envelope = {.attack = 0.0005f, .decay = 0.01f, .sustain = 0.4f, .release = 0.03f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = shape.crackCutoff, .cutoffEnd = 1200.0f}},
                {.waveform = Waveform::PinkNoise, .length = 0.09f, .gain = 0.9f,
                 .envelope = {.attack = 0.001f, .release = 0.08f},
                 .filter = {.kind = FilterKind::BandPass, .cutoff = 900.0f, .cutoffEnd = 350.0f, .resonance = 1.2f}},
            }};
}

}  // namespace

std::vector<SynthRecipe> WhooshRecipes() {
    return {
        Whoosh({"whoosh1", 11, 0.26f, 350.0f, 2200.0f, 1.4f, 0.53f}),   // a quick rising jab
        Whoosh({"whoosh2", 12, 0.30f, 2600.0f, 500.0f, 1.2f, 0.61f}),   // a falling hook
        Whoosh({"whoosh3", 13, 0.36f, 220.0f, 1300.0f, 1.0f, 0.45f}),   // a heavy, lower sweep
        Whoosh({"whoosh4", 14, 0.20f, 700.0f, 3600.0f, 1.8f, 0.79f}),   // a sharp, whistling kick
    };
}

std::vector<SynthRecipe> PunchRecipes() {
    return {
        Punch({"punch1", 21, 150.0f, 48.0f, 0.18f, 6000.0f}),
        Punch({"punch2", 22, 120.0f, 40.0f, 0.22f, 4500.0f}),  // heavier, duller
        Punch({"punch3", 23, 185.0f, 60.0f, 0.15f, 8000.0f}),  // snappier, brighter
    };
}

SynthRecipe TakeOffRecipe() {
    // The push off the floor and the air rushing past as the body rises.
    return {.name = "takeOff",
            .seed = 31,
            .gain = 0.62f,
            .layers = {
                {.waveform = Waveform::Sine, .length = 0.09f, .frequency = 130.0f, .frequencyEnd = 70.0f, .gain = 0.6f,
                 .envelope = {.attack = 0.002f, .release = 0.07f}, .drive = 1.5f},
                {.waveform = Waveform::PinkNoise, .length = 0.24f, .gain = 2.2f,
                 .envelope = {.attack = 0.05f, .release = 0.17f},
                 .filter = {.kind = FilterKind::BandPass, .cutoff = 450.0f, .cutoffEnd = 2400.0f, .resonance = 1.3f}},
                {.waveform = Waveform::WhiteNoise, .length = 0.03f, .gain = 0.3f,
                 .envelope = {.attack = 0.0005f, .release = 0.025f},
                 .filter = {.kind = FilterKind::BandPass, .cutoff = 3000.0f, .resonance = 0.7f}},
            }};
}

SynthRecipe LandingRecipe() {
    // Feet meeting the floor: a dull low thud and a short scuff of grit.
    return {.name = "landing",
            .seed = 32,
            .gain = 0.47f,
            .layers = {
                {.waveform = Waveform::Sine, .length = 0.16f, .frequency = 95.0f, .frequencyEnd = 38.0f,
                 .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.5f, .release = 0.11f}, .drive = 2.0f},
                {.waveform = Waveform::PinkNoise, .length = 0.13f, .gain = 1.3f,
                 .envelope = {.attack = 0.001f, .release = 0.11f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 1800.0f, .cutoffEnd = 250.0f}},
            }};
}

SynthRecipe TeleportRecipe() {
    // A vanishing zap: a tone that shoots up, a hollow square an octave below it, and a
    // glittering hiss, with a short echo as the fighter reappears elsewhere.
    return {.name = "teleport",
            .seed = 33,
            .gain = 0.73f,
            .layers = {
                {.waveform = Waveform::Sine, .length = 0.26f, .frequency = 240.0f, .frequencyEnd = 1900.0f,
                 .gain = 0.55f, .envelope = {.attack = 0.01f, .release = 0.12f}},
                {.waveform = Waveform::Square, .length = 0.26f, .frequency = 120.0f, .frequencyEnd = 950.0f,
                 .gain = 0.25f, .envelope = {.attack = 0.01f, .release = 0.12f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 1500.0f, .cutoffEnd = 4000.0f}},
                {.waveform = Waveform::WhiteNoise, .start = 0.05f, .length = 0.3f, .gain = 0.3f,
                 .envelope = {.attack = 0.06f, .release = 0.2f},
                 .filter = {.kind = FilterKind::BandPass, .cutoff = 3000.0f, .cutoffEnd = 9000.0f, .resonance = 2.0f}},
            },
            .echo = {.delay = 0.07f, .feedback = 0.3f, .mix = 0.35f},
            .tail = 0.2f};
}

}  // namespace game
