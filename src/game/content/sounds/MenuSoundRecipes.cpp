/*
 * Describes five short sounds as data for a synthesiser: each function returns a fresh recipe of
 * layered tones and noise and renders nothing itself. They share no state and can be called in any
 * order. Layers either sound together, as in the gun hit, or follow each other by their start
 * times, as in the two-note sounds. Only the recipes with a noise layer set a seed.
 */
#include "game/content/sounds/SoundRecipes.h"

namespace game {

using namespace engine;

// The main tone climbs a fourth, 1320 to 1760 Hz, over a steady one an octave below its starting
// note.
SynthRecipe ClickRightRecipe() {
    // A short, bright tick that lifts in pitch: yes.
    return {.name = "clickRight",
            .seed = 51,
            .gain = 0.77f,
            .layers = {
                {.waveform = Waveform::Sine, .length = 0.06f, .frequency = 1320.0f, .frequencyEnd = 1760.0f,
                 .gain = 0.55f, .envelope = {.attack = 0.001f, .decay = 0.015f, .sustain = 0.5f, .release = 0.04f}},
                {.waveform = Waveform::Sine, .length = 0.04f, .frequency = 660.0f, .gain = 0.25f,
                 .envelope = {.attack = 0.001f, .release = 0.035f}},
                {.waveform = Waveform::WhiteNoise, .length = 0.005f, .gain = 0.35f,
                 .envelope = {.attack = 0.0003f, .release = 0.004f},
                 .filter = {.kind = FilterKind::HighPass, .cutoff = 3000.0f}},
            }};
}

SynthRecipe ClickWrongRecipe() {
    // Two low, buzzing blips, the second lower: no.
    const auto blip = [](float start, float frequency) {
        // Each blip also sags by 8 percent: 220 Hz falls to 202.4 and 165 Hz to 151.8.
        return SynthLayer{.waveform = Waveform::Square, .start = start, .length = 0.08f, .frequency = frequency,
                          .frequencyEnd = 0.92f * frequency, .gain = 0.35f,
                          .envelope = {.attack = 0.002f, .release = 0.03f},
                          .filter = {.kind = FilterKind::LowPass, .cutoff = 1400.0f}};
    };
    // The first blip ends at 0.08 s and the second starts at 0.1 s; a longer blip would close that
    // gap.
    return {.name = "clickWrong", .gain = 1.2f, .layers = {blip(0.0f, 220.0f), blip(0.1f, 165.0f)}};
}

// The rings clash because 2630 / 1850 is about 1.42, no simple ratio, and the lower slides to 1780
// Hz while the upper holds. They outlast the crack and knock, which are over by 0.08 s.
SynthRecipe GunHitRecipe() {
    // A bullet striking metal: a hard crack, a short knock and two off-key rings, the lower
    // one slightly gritty.
    return {.name = "gunHit",
            .seed = 53,
            .gain = 0.76f,
            .layers = {
                {.waveform = Waveform::WhiteNoise, .length = 0.035f, .gain = 0.7f,
                 .envelope = {.attack = 0.0005f, .release = 0.03f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 9000.0f, .cutoffEnd = 2000.0f}},
                {.waveform = Waveform::Sine, .length = 0.08f, .frequency = 220.0f, .frequencyEnd = 80.0f, .gain = 0.5f,
                 .envelope = {.attack = 0.001f, .release = 0.06f}, .drive = 2.0f},
                {.waveform = Waveform::Sine, .length = 0.28f, .frequency = 1850.0f, .frequencyEnd = 1780.0f,
                 .gain = 0.2f, .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.35f, .release = 0.22f},
                 .drive = 1.5f},
                {.waveform = Waveform::Sine, .length = 0.34f, .frequency = 2630.0f, .gain = 0.16f,
                 .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.4f, .release = 0.28f}},
            }};
}

// Both layers make the same sweep, so change them together or they drift out of tune. The fixed
// filter softens the square as it climbs: at 280 Hz its seventh harmonic (1960 Hz) is still under
// the cutoff, at 840 Hz even the third (2520 Hz) is above it.
SynthRecipe JumpRecipe() {
    // A springy hop: a soft square tone bending up an octave and a half.
    return {.name = "jump",
            .gain = 0.8f,
            .layers = {
                {.waveform = Waveform::Square, .length = 0.17f, .frequency = 280.0f, .frequencyEnd = 840.0f,
                 .gain = 0.3f, .envelope = {.attack = 0.003f, .release = 0.08f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 2500.0f}},
                {.waveform = Waveform::Sine, .length = 0.17f, .frequency = 280.0f, .frequencyEnd = 840.0f,
                 .gain = 0.3f, .envelope = {.attack = 0.003f, .release = 0.08f}},
            }};
}

// The second note starts at 0.07 s, exactly where the first ends, so that length and that start
// must change together.
SynthRecipe CoinRecipe() {
    // The classic pick-up: a quick B then a held E above it, echoing.
    return {.name = "coin",
            .gain = 1.7f,
            .layers = {
                {.waveform = Waveform::Square, .length = 0.07f, .frequency = 988.0f, .gain = 0.25f,
                 .envelope = {.attack = 0.002f, .release = 0.02f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 3500.0f}},
                {.waveform = Waveform::Square, .start = 0.07f, .length = 0.28f, .frequency = 1319.0f, .gain = 0.25f,
                 .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.5f, .release = 0.14f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 3500.0f}},
            },
            .echo = {.delay = 0.09f, .feedback = 0.3f, .mix = 0.35f},
            .tail = 0.2f};
}

}  // namespace game
