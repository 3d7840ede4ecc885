#pragma once

#include "engine/audio/Envelope.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise };

enum class FilterKind { None, LowPass, HighPass, BandPass };

struct SynthFilter {
    FilterKind kind = FilterKind::None;
    float cutoff = 1000.0f;     // Hz at the start of the layer (the centre for band-pass)
    float cutoffEnd = 0.0f;     // Hz at its end, swept exponentially; 0 keeps `cutoff`
    float resonance = 0.707f;   // Q: higher rings more around the cutoff
};

// A pitch that wavers like a singer's or a flute player's: `depth` semitones either way,
// `rate` times a second, growing from nothing to its depth over the first `onset` seconds.
struct SynthVibrato {
    float rate = 5.0f;
    float depth = 0.0f;  // 0 is a steady pitch
    float onset = 0.0f;
};

// One voice of a sound: an oscillator or noise, shaped by an envelope and a filter.
struct SynthLayer {
    Waveform waveform = Waveform::Sine;
    float start = 0.0f;         // seconds into the clip
    float length = 0.2f;        // seconds
    float frequency = 440.0f;   // Hz at the start; noise ignores it
    float frequencyEnd = 0.0f;  // Hz at the end, swept exponentially; 0 keeps `frequency`
    float gain = 1.0f;
    Envelope envelope{};
    SynthFilter filter{};
    float drive = 0.0f;         // soft clipping for grit; 0 is clean
    SynthVibrato vibrato{};     // oscillators only
};

// Repeats of the whole sound `delay` seconds apart, each `feedback` times the last.
struct SynthEcho {
    float delay = 0.0f;  // 0 is no echo
    float feedback = 0.35f;
    float mix = 0.5f;
};

// A small room around the whole sound.
struct SynthReverb {
    float roomSize = 0.5f;  // 0..1: longer tail
    float damping = 0.4f;   // 0..1: duller tail
    float mix = 0.0f;       // 0 is no reverb
};

// A sound described in a few numbers. The same recipe always renders the same samples;
// `seed` alone decides the noise.
struct SynthRecipe {
    std::string name;
    std::uint64_t seed = 1;
    float gain = 1.0f;
    std::vector<SynthLayer> layers;
    SynthEcho echo{};
    SynthReverb reverb{};
    float tail = 0.0f;  // seconds after the last layer ends, for echoes and reverb to ring
};

}  // namespace engine
