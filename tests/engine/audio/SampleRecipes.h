/*
 * Builds ready-made synth recipes that the synth tests render and measure. Each function returns a
 * fresh recipe by value, so a test can change its copy, such as the seed, without touching the
 * others. Between them they use noise and oscillators, pitch and filter sweeps, drive, echo and
 * reverb.
 */
#pragma once

#include "engine/audio/SynthRecipe.h"

#include <vector>

// Four sounds of the kinds the game needs, written the way game content will write them.
namespace audiotest {

using namespace engine;

// A sine dropping from 160 to 45 Hz gives the body, and noise in the first 0.06 s gives the smack,
// dulled as its cutoff falls from 4000 to 800 Hz.
inline SynthRecipe Punch() {
    return {.name = "punch",
            .seed = 7,
            .gain = 0.9f,
            .layers = {
                {.waveform = Waveform::Sine, .length = 0.18f, .frequency = 160.0f, .frequencyEnd = 45.0f,
                 .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.4f, .release = 0.1f}, .drive = 2.5f},
                {.waveform = Waveform::WhiteNoise, .length = 0.06f, .gain = 0.6f,
                 .envelope = {.attack = 0.001f, .release = 0.05f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 4000.0f, .cutoffEnd = 800.0f}},
            }};
}

inline SynthRecipe Whoosh() {
    return {.name = "whoosh",
            .seed = 11,
            .layers = {
                {.waveform = Waveform::PinkNoise, .length = 0.35f, .gain = 1.5f,
                 .envelope = {.attack = 0.12f, .release = 0.2f},
                 .filter = {.kind = FilterKind::BandPass, .cutoff = 400.0f, .cutoffEnd = 2500.0f, .resonance = 1.5f}},
            }};
}

inline SynthRecipe Explosion() {
    return {.name = "explosion",
            .seed = 3,
            .layers = {
                {.waveform = Waveform::WhiteNoise, .length = 0.9f,
                 .envelope = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.5f, .release = 0.6f},
                 .filter = {.kind = FilterKind::LowPass, .cutoff = 3000.0f, .cutoffEnd = 150.0f}, .drive = 1.5f},
                {.waveform = Waveform::Sine, .length = 0.5f, .frequency = 90.0f, .frequencyEnd = 30.0f, .gain = 0.8f,
                 .envelope = {.attack = 0.002f, .release = 0.4f}},
            },
            .reverb = {.roomSize = 0.8f, .mix = 0.4f},
            .tail = 0.4f};
}

// The second note starts at 0.07 s, just where the first ends, and is about a fourth higher. Keep
// this one free of noise, since a test expects its samples to be the same for every seed.
inline SynthRecipe Coin() {
    return {.name = "coin",
            .layers = {
                {.waveform = Waveform::Square, .length = 0.07f, .frequency = 988.0f, .gain = 0.3f,
                 .envelope = {.attack = 0.002f, .release = 0.02f}},
                {.waveform = Waveform::Square, .start = 0.07f, .length = 0.25f, .frequency = 1319.0f, .gain = 0.3f,
                 .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.5f, .release = 0.12f}},
            },
            .echo = {.delay = 0.09f, .feedback = 0.3f, .mix = 0.4f},
            .tail = 0.2f};
}

// A recipe added here must also pass the tests that loop over the list: no sample beyond 1, a
// quiet first sample and a nearly silent last millisecond.
inline std::vector<SynthRecipe> AllSamples() { return {Punch(), Whoosh(), Explosion(), Coin()}; }

}  // namespace audiotest
