#include "game/content/sounds/SoundRecipes.h"

#include <cmath>

namespace game {

using namespace engine;

namespace {

// The crackle of burning debris: `count` tiny pops of bright noise from `from` to `to`
// seconds, further apart and fainter as the fire dies down.
void AddCrackle(std::vector<SynthLayer>& layers, int count, float from, float to, float gain) {
    constexpr float kSpread = 1.35f;  // each gap this much longer than the last
    float totalGaps = 0.0f;
    for (int i = 0; i < count - 1; ++i) totalGaps += std::pow(kSpread, static_cast<float>(i));
    const float firstGap = (to - from) / totalGaps;
    float at = from;
    for (int i = 0; i < count; ++i) {
        const float fade = 1.0f - 0.7f * static_cast<float>(i) / static_cast<float>(count);
        layers.push_back({.waveform = Waveform::WhiteNoise, .start = at, .length = i % 2 ? 0.012f : 0.008f,
                          .gain = gain * fade, .envelope = {.attack = 0.0005f, .release = 0.006f},
                          .filter = {.kind = FilterKind::BandPass, .cutoff = i % 3 ? 3200.0f : 2200.0f,
                                     .resonance = 0.9f}});
        at += firstGap * std::pow(kSpread, static_cast<float>(i));
    }
}

// One layer of a seamless loop `loopSeconds` long: no fade at either end, and a pitch that
// must fit whole cycles into the loop.
SynthLayer LoopTone(Waveform waveform, float frequency, float gain, float loopSeconds, float drive = 0.0f) {
    return {.waveform = waveform, .length = loopSeconds, .frequency = frequency, .gain = gain,
            .envelope = {.attack = 0.0f, .release = 0.0f}, .drive = drive};
}

// A charging hum that loops: two slightly detuned low tones beating against each other,
// their octave and fifth above, and four rising whirrs per loop that pulse like a dynamo
// winding up. Each whirr fades in and out, so the loop's seam falls in silence for them.
SynthRecipe EnergyCharge(const char* name, float rootHz, float beatHz) {
    constexpr float kLoopSeconds = 1.0f;
    constexpr int kWhirrs = 4;
    SynthRecipe recipe{.name = name,
                       .gain = 0.9f,
                       .layers = {
                           LoopTone(Waveform::Sine, rootHz, 0.30f, kLoopSeconds, 1.2f),
                           LoopTone(Waveform::Sine, rootHz + beatHz, 0.22f, kLoopSeconds, 1.2f),
                           LoopTone(Waveform::Sine, 2.0f * rootHz, 0.12f, kLoopSeconds),
                           LoopTone(Waveform::Sine, 3.0f * rootHz + beatHz, 0.07f, kLoopSeconds),
                       }};
    const float whirrLength = kLoopSeconds / kWhirrs;
    for (int i = 0; i < kWhirrs; ++i)
        recipe.layers.push_back({.waveform = Waveform::Triangle, .start = i * whirrLength, .length = whirrLength,
                                 .frequency = 4.0f * rootHz, .frequencyEnd = 8.0f * rootHz, .gain = 0.12f,
                                 .envelope = {.attack = 0.6f * whirrLength, .release = 0.4f * whirrLength}});
    return recipe;
}

}  // namespace

SynthRecipe MagicWhooshRecipe() {
    // A projectile tearing away: a whistling band of noise and a bright tone sweeping up
    // together, left ringing in a room.
    return {.name = "magicWhoosh",
            .seed = 41,
            .gain = 0.84f,
            .layers = {
                {.waveform = Waveform::PinkNoise, .length = 0.45f, .gain = 3.0f,
                 .envelope = {.attack = 0.12f, .release = 0.3f},
                 .filter = {.kind = FilterKind::BandPass, .cutoff = 500.0f, .cutoffEnd = 3200.0f, .resonance = 4.0f}},
                {.waveform = Waveform::Sine, .length = 0.4f, .frequency = 520.0f, .frequencyEnd = 1560.0f,
                 .gain = 0.22f, .envelope = {.attack = 0.08f, .release = 0.28f}},
                {.waveform = Waveform::Triangle, .start = 0.03f, .length = 0.4f, .frequency = 1040.0f,
                 .frequencyEnd = 3120.0f, .gain = 0.08f, .envelope = {.attack = 0.1f, .release = 0.25f}},
            },
            .echo = {.delay = 0.09f, .feedback = 0.25f, .mix = 0.25f},
            .reverb = {.roomSize = 0.6f, .damping = 0.3f, .mix = 0.25f},
            .tail = 0.25f};
}

SynthRecipe ActiveSkillRecipe() {
    // "Ready": three bright bell notes climbing a G major chord, with a sparkle of echo.
    const auto bell = [](float start, float frequency, float length) {
        return SynthLayer{.waveform = Waveform::Sine, .start = start, .length = length, .frequency = frequency,
                          .gain = 0.35f, .envelope = {.attack = 0.003f, .decay = 0.08f, .sustain = 0.4f,
                                                      .release = 0.6f * length}};
    };
    const auto overtone = [](float start, float frequency, float length) {
        return SynthLayer{.waveform = Waveform::Sine, .start = start, .length = 0.5f * length,
                          .frequency = 2.76f * frequency, .gain = 0.08f,
                          .envelope = {.attack = 0.002f, .release = 0.4f * length}};
    };
    return {.name = "activeSkill",
            .layers = {bell(0.0f, 784.0f, 0.18f), overtone(0.0f, 784.0f, 0.18f), bell(0.07f, 1175.0f, 0.2f),
                       overtone(0.07f, 1175.0f, 0.2f), bell(0.14f, 1568.0f, 0.35f), overtone(0.14f, 1568.0f, 0.35f)},
            .echo = {.delay = 0.11f, .feedback = 0.3f, .mix = 0.3f},
            .tail = 0.25f};
}

SynthRecipe ArcaneRecipe() {
    // The cinematic's spell: a dark drone whose filter opens as it swells, a minor chord
    // rising under it and a shimmer on top, in a large room.
    const Envelope swell{.attack = 0.6f, .release = 0.55f};
    return {.name = "arcane",
            .seed = 43,
            .gain = 0.8f,
            .layers = {
                {.waveform = Waveform::Saw, .length = 1.3f, .frequency = 55.0f, .frequencyEnd = 58.0f, .gain = 0.5f,
                 .envelope = swell,
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 150.0f, .cutoffEnd = 1600.0f, .resonance = 3.0f}},
                {.waveform = Waveform::Sine, .length = 1.3f, .frequency = 220.0f, .frequencyEnd = 233.0f,
                 .gain = 0.18f, .envelope = swell},
                {.waveform = Waveform::Sine, .length = 1.3f, .frequency = 261.6f, .frequencyEnd = 277.2f,
                 .gain = 0.14f, .envelope = swell},
                {.waveform = Waveform::Sine, .length = 1.3f, .frequency = 329.6f, .frequencyEnd = 349.2f,
                 .gain = 0.12f, .envelope = swell},
                {.waveform = Waveform::WhiteNoise, .start = 0.3f, .length = 1.0f, .gain = 0.35f,
                 .envelope = {.attack = 0.45f, .release = 0.5f},
                 .filter = {.kind = FilterKind::BandPass, .cutoff = 2500.0f, .cutoffEnd = 7000.0f, .resonance = 6.0f}},
            },
            .reverb = {.roomSize = 0.85f, .damping = 0.35f, .mix = 0.4f},
            .tail = 0.45f};
}

SynthRecipe SmallExplosionRecipe() {
    // A burst: a deep boom dropping away, a roar of noise closing down and crackle after.
    SynthRecipe recipe{
        .name = "smallExplosion",
        .seed = 44,
        .gain = 0.72f,
        .layers = {
            {.waveform = Waveform::Sine, .length = 0.35f, .frequency = 115.0f, .frequencyEnd = 38.0f, .gain = 0.8f,
             .envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.6f, .release = 0.25f}, .drive = 3.0f},
            {.waveform = Waveform::WhiteNoise, .length = 0.55f, .gain = 0.6f,
             .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.45f, .release = 0.4f},
             .filter = {.kind = FilterKind::LowPass, .cutoff = 5000.0f, .cutoffEnd = 250.0f}, .drive = 1.5f},
        },
        .reverb = {.roomSize = 0.6f, .damping = 0.45f, .mix = 0.35f},
        .tail = 0.35f};
    AddCrackle(recipe.layers, 8, 0.1f, 0.55f, 0.45f);
    return recipe;
}

SynthRecipe BigExplosionRecipe() {
    // The main skill's blast: a sharp crack, a long sub-bass boom and rumble, a roar that
    // rolls off slowly, long crackle and a big room.
    SynthRecipe recipe{
        .name = "bigExplosion",
        .seed = 45,
        .gain = 0.39f,
        .layers = {
            {.waveform = Waveform::WhiteNoise, .length = 0.05f, .gain = 0.7f,
             .envelope = {.attack = 0.0005f, .release = 0.04f},
             .filter = {.kind = FilterKind::LowPass, .cutoff = 9000.0f, .cutoffEnd = 2000.0f}},
            {.waveform = Waveform::Sine, .length = 0.8f, .frequency = 85.0f, .frequencyEnd = 26.0f, .gain = 0.8f,
             .envelope = {.attack = 0.003f, .decay = 0.15f, .sustain = 0.6f, .release = 0.55f}, .drive = 3.0f},
            {.waveform = Waveform::Sine, .length = 1.2f, .frequency = 46.0f, .frequencyEnd = 28.0f, .gain = 0.45f,
             .envelope = {.attack = 0.02f, .release = 0.9f}},
            {.waveform = Waveform::PinkNoise, .length = 1.3f, .gain = 1.4f,
             .envelope = {.attack = 0.004f, .decay = 0.25f, .sustain = 0.5f, .release = 0.9f},
             .filter = {.kind = FilterKind::LowPass, .cutoff = 3500.0f, .cutoffEnd = 120.0f}, .drive = 1.8f},
        },
        .reverb = {.roomSize = 0.9f, .damping = 0.5f, .mix = 0.45f},
        .tail = 0.55f};
    AddCrackle(recipe.layers, 14, 0.12f, 1.15f, 0.4f);
    return recipe;
}

SynthRecipe EnergyChargeRecipe1() { return EnergyCharge("energyCharge1", 110.0f, 2.0f); }

SynthRecipe EnergyChargeRecipe2() { return EnergyCharge("energyCharge2", 98.0f, 3.0f); }

}  // namespace game
