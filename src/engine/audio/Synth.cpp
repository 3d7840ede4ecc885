/*
 * Computes sounds sample by sample from recipes. Samples allocates the whole clip, adds each layer
 * into it, then runs echo and reverb over the sum and finally applies gain and limits. Render does
 * this at once, while RenderOn hands back a clip of the right length and leaves the work to a
 * worker. Oscillator phase, filter memory and noise live only within one AddLayer call, so layers
 * do not disturb each other.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/BiquadFilter.h"
#include "engine/audio/Reverb.h"
#include "engine/core/Random.h"
#include "engine/core/Worker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(kAudioSampleRate);
// Filter coefficients follow a swept cutoff, and a vibrato moves the pitch, this often;
// finer is inaudible.
constexpr int kFilterRetuneFrames = 16;

// Exponential glide from `from` to `to` (0 holds `from`), as pitch is heard.
float Sweep(float from, float to, float progress) {
    // Zero at either end would break the ratio. A sweep from 400 to 100 passes 200 halfway, an
    // equal musical distance from both.
    if (to <= 0.0f || from <= 0.0f) return from;
    return from * std::pow(to / from, progress);
}

// The pitch factor of a vibrato at `time` seconds into its layer.
float Vibrato(const SynthVibrato& vibrato, float time) {
    if (vibrato.depth <= 0.0f) return 1.0f;
    const float grown = vibrato.onset > 0.0f ? std::min(time / vibrato.onset, 1.0f) : 1.0f;
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * vibrato.rate * time);
    // Twelve semitones double the pitch, so a depth of 1 swings the factor between about 0.944 and
    // 1.059.
    return std::exp2(vibrato.depth * grown * swing / 12.0f);
}

// Expects a phase from 0 up to but not including 1, which AddLayer keeps by wrapping.
float Oscillator(Waveform waveform, float phase) {
    switch (waveform) {
        case Waveform::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Saw: return 2.0f * phase - 1.0f;
        case Waveform::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        default: return 0.0f;
    }
}

// White noise from the layer's own generator, and a softer noise with more weight in the
// lows made by summing white noise through three leaky integrators of different speeds.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : random_(seed) {}

    float White() { return random_.Range(-1.0f, 1.0f); }

    float Pink() {
        const float white = White();
        // The nearer the kept share is to 1, the slower the integrator and the lower the tones it
        // favours.
        slow_ = 0.997f * slow_ + 0.029f * white;
        middle_ = 0.985f * middle_ + 0.032f * white;
        fast_ = 0.950f * fast_ + 0.048f * white;
        return (slow_ + middle_ + fast_ + 0.1f * white) * 1.5f;
    }

private:
    Random random_;
    float slow_ = 0.0f, middle_ = 0.0f, fast_ = 0.0f;
};

void AddReverb(const SynthReverb& settings, std::vector<float>& mix) {
    if (settings.mix <= 0.0f) return;
    Reverb reverb(settings.roomSize, settings.damping, kRate);
    // Nothing is added past the end of the buffer, so the recipe's tail must leave room for the
    // ringing.
    for (float& sample : mix) sample += settings.mix * reverb.Process(sample);
}

}  // namespace

// Adds to what `mix` already holds, and drops whatever would run past its end.
void Synth::AddLayer(const SynthLayer& layer, std::uint64_t seed, std::span<float> mix) {
    const int first = static_cast<int>(std::lround(std::max(layer.start, 0.0f) * kRate));
    const int frames = static_cast<int>(std::lround(std::max(layer.length, 0.0f) * kRate));
    Noise noise(seed);
    BiquadFilter filter;
    const float drive = std::max(layer.drive, 0.0f);
    // Scales the curve so that a full-scale input of 1 still comes out as 1, whatever the drive.
    const float driveNormal = drive > 0.0f ? 1.0f / std::tanh(drive) : 1.0f;
    float phase = 0.0f;
    float vibrato = 1.0f;
    for (int i = 0; i < frames && first + i < static_cast<int>(mix.size()); ++i) {
        const float time = static_cast<float>(i) / kRate;
        const float progress = static_cast<float>(i) / static_cast<float>(frames);
        // True at frame 0 as well, so the filter is tuned before its first sample.
        if (i % kFilterRetuneFrames == 0) {
            filter.Tune(layer.filter.kind, Sweep(layer.filter.cutoff, layer.filter.cutoffEnd, progress),
                        layer.filter.resonance, kRate);
            vibrato = Vibrato(layer.vibrato, time);
        }
        float sample = 0.0f;
        switch (layer.waveform) {
            case Waveform::WhiteNoise: sample = noise.White(); break;
            case Waveform::PinkNoise: sample = noise.Pink(); break;
            default:
                sample = Oscillator(layer.waveform, phase);
                // Adding up small phase steps keeps the wave continuous while its pitch moves;
                // computing it from time and the current pitch would make it jump.
                phase += Sweep(layer.frequency, layer.frequencyEnd, progress) * vibrato / kRate;
                phase -= std::floor(phase);
                break;
        }
        sample = filter.Process(sample);
        if (drive > 0.0f) sample = std::tanh(drive * sample) * driveNormal;
        // Gain comes after the drive, so it changes loudness without changing the amount of grit.
        mix[first + i] += sample * layer.gain * layer.envelope.LevelAt(time, layer.length);
    }
}

void Synth::AddEcho(const SynthEcho& echo, std::span<float> mix) {
    const auto delay = static_cast<std::size_t>(std::lround(echo.delay * kRate));
    if (delay == 0 || delay >= mix.size()) return;
    // The repeats are a feedback line fed by the dry sound; they are added on top of it.
    std::vector<float> repeats(mix.size(), 0.0f);
    const float feedback = std::clamp(echo.feedback, 0.0f, 0.95f);
    // With feedback 0.5 a lone sample of 1 repeats as 1, then 0.5, then 0.25, one delay apart,
    // before `mix` scales them.
    for (std::size_t i = delay; i < mix.size(); ++i) repeats[i] = mix[i - delay] + feedback * repeats[i - delay];
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += echo.mix * repeats[i];
}

float Synth::LengthSeconds(const SynthRecipe& recipe) {
    float end = 0.0f;
    for (const SynthLayer& layer : recipe.layers) end = std::max(end, layer.start + layer.length);
    return end + std::max(recipe.tail, 0.0f);
}

int Synth::FrameCount(const SynthRecipe& recipe) {
    // Both the clip made by RenderOn and the buffer in Samples take their size from here, so the
    // two agree.
    return static_cast<int>(std::lround(LengthSeconds(recipe) * kRate));
}

AudioClipRef Synth::Render(const SynthRecipe& recipe) { return std::make_shared<AudioClip>(recipe.name, Samples(recipe)); }

AudioClipRef Synth::RenderOn(Worker& worker, SynthRecipe recipe) {
    auto clip = std::make_shared<AudioClip>(recipe.name, FrameCount(recipe));
    // The task holds its own share of the clip and its own recipe, so the caller may let go of
    // both. The name and length are read above, before the recipe is moved away.
    worker.Post([clip, recipe = std::move(recipe)](std::stop_token) { clip->Publish(Samples(recipe)); });
    return clip;
}

std::vector<float> Synth::Samples(const SynthRecipe& recipe) {
    std::vector<float> mix(static_cast<std::size_t>(FrameCount(recipe)), 0.0f);
    // The multiplication keeps nearby seeds apart; with a plain sum, the second layer of seed 1
    // and the first of seed 2 would get the same noise.
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
        // Each layer draws its own noise, so adding a layer leaves the others' samples alone.
        AddLayer(recipe.layers[i], recipe.seed * 0x9E3779B97F4A7C15ull + i, mix);
    // Echo goes first so that its repeats are heard in the room too.
    AddEcho(recipe.echo, mix);
    AddReverb(recipe.reverb, mix);
    for (float& sample : mix) sample = std::clamp(sample * recipe.gain, -1.0f, 1.0f);
    return mix;
}

}  // namespace engine
