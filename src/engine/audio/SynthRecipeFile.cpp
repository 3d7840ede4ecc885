#include "engine/audio/SynthRecipeFile.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kLongestSeconds = 600.0f;
constexpr float kHighestHz = 24000.0f;
constexpr float kLoudestGain = 20.0f;

// The crackle of burning debris: `count` tiny pops of bright noise from `from` to `to`
// seconds, further apart and fainter as the fire dies down. The pops are added after the
// recipe's layers.
void AddCrackle(const DataNode& node, std::vector<SynthLayer>& layers) {
    node.AllowOnly({"count", "from", "to", "gain"});
    const int count = node["count"].IntIn(2, 200);
    const float from = node["from"].FloatIn(0.0f, kLongestSeconds);
    const float to = node["to"].FloatIn(from, kLongestSeconds);
    const float gain = node["gain"].FloatIn(0.0f, kLoudestGain);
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

}  // namespace

float OptionalFloatIn(const DataNode& node, std::string_view field, float fallback, float lowest, float highest) {
    const std::optional<DataNode> found = node.Find(field);
    return found ? found->FloatIn(lowest, highest) : fallback;
}

Waveform ReadWaveform(const DataNode& node) {
    return node.OneOf<Waveform>({{"sine", Waveform::Sine},
                                 {"square", Waveform::Square},
                                 {"saw", Waveform::Saw},
                                 {"triangle", Waveform::Triangle},
                                 {"whiteNoise", Waveform::WhiteNoise},
                                 {"pinkNoise", Waveform::PinkNoise}});
}

Envelope ReadEnvelope(const DataNode& node) {
    node.AllowOnly({"attack", "decay", "sustain", "release"});
    const Envelope defaults;
    return {.attack = OptionalFloatIn(node, "attack", defaults.attack, 0.0f, kLongestSeconds),
            .decay = OptionalFloatIn(node, "decay", defaults.decay, 0.0f, kLongestSeconds),
            .sustain = OptionalFloatIn(node, "sustain", defaults.sustain, 0.0f, 1.0f),
            .release = OptionalFloatIn(node, "release", defaults.release, 0.0f, kLongestSeconds)};
}

SynthFilter ReadSynthFilter(const DataNode& node, float lowestCutoff) {
    node.AllowOnly({"kind", "cutoff", "cutoffEnd", "resonance"});
    const SynthFilter defaults;
    return {.kind = node["kind"].OneOf<FilterKind>(
                {{"lowPass", FilterKind::LowPass}, {"highPass", FilterKind::HighPass}, {"bandPass", FilterKind::BandPass}}),
            .cutoff = OptionalFloatIn(node, "cutoff", defaults.cutoff, lowestCutoff, kHighestHz),
            .cutoffEnd = OptionalFloatIn(node, "cutoffEnd", defaults.cutoffEnd, 0.0f, kHighestHz),
            .resonance = OptionalFloatIn(node, "resonance", defaults.resonance, 0.1f, 40.0f)};
}

SynthVibrato ReadSynthVibrato(const DataNode& node) {
    node.AllowOnly({"rate", "depth", "onset"});
    const SynthVibrato defaults;
    return {.rate = OptionalFloatIn(node, "rate", defaults.rate, 0.0f, 40.0f),
            .depth = node["depth"].FloatIn(0.0f, 12.0f),
            .onset = OptionalFloatIn(node, "onset", defaults.onset, 0.0f, kLongestSeconds)};
}

SynthEcho ReadSynthEcho(const DataNode& node) {
    node.AllowOnly({"delay", "feedback", "mix"});
    const SynthEcho defaults;
    return {.delay = node["delay"].FloatIn(0.0f, 5.0f),
            .feedback = OptionalFloatIn(node, "feedback", defaults.feedback, 0.0f, 0.95f),
            .mix = OptionalFloatIn(node, "mix", defaults.mix, 0.0f, 2.0f)};
}

SynthReverb ReadSynthReverb(const DataNode& node) {
    node.AllowOnly({"roomSize", "damping", "mix"});
    const SynthReverb defaults;
    return {.roomSize = OptionalFloatIn(node, "roomSize", defaults.roomSize, 0.0f, 1.0f),
            .damping = OptionalFloatIn(node, "damping", defaults.damping, 0.0f, 1.0f),
            .mix = node["mix"].FloatIn(0.0f, 2.0f)};
}

SynthLayer ReadSynthLayer(const DataNode& node) {
    node.AllowOnly({"wave", "start", "length", "frequency", "frequencyEnd", "gain", "envelope", "filter", "drive",
                    "vibrato"});
    const SynthLayer defaults;
    SynthLayer layer{.waveform = ReadWaveform(node["wave"]),
                     .start = OptionalFloatIn(node, "start", defaults.start, 0.0f, kLongestSeconds),
                     .length = node["length"].FloatIn(0.0f, kLongestSeconds),
                     .frequency = OptionalFloatIn(node, "frequency", defaults.frequency, 0.0f, kHighestHz),
                     .frequencyEnd = OptionalFloatIn(node, "frequencyEnd", defaults.frequencyEnd, 0.0f, kHighestHz),
                     .gain = OptionalFloatIn(node, "gain", defaults.gain, 0.0f, kLoudestGain),
                     .drive = OptionalFloatIn(node, "drive", defaults.drive, 0.0f, 20.0f)};
    if (const auto envelope = node.Find("envelope")) layer.envelope = ReadEnvelope(*envelope);
    if (const auto filter = node.Find("filter")) layer.filter = ReadSynthFilter(*filter);
    if (const auto vibrato = node.Find("vibrato")) layer.vibrato = ReadSynthVibrato(*vibrato);
    return layer;
}

SynthRecipe ReadSynthRecipe(const DataNode& node, std::string name) {
    node.AllowOnly({"seed", "gain", "layers", "crackle", "echo", "reverb", "tail"});
    SynthRecipe recipe{.name = std::move(name),
                       .seed = static_cast<std::uint64_t>(node.Find("seed") ? node["seed"].IntIn(0, 1 << 30) : 1),
                       .gain = OptionalFloatIn(node, "gain", 1.0f, 0.0f, kLoudestGain),
                       .layers = {},
                       .echo = {},
                       .reverb = {},
                       .tail = OptionalFloatIn(node, "tail", 0.0f, 0.0f, 60.0f)};
    const DataNode layers = node["layers"];
    if (layers.size() == 0) layers.Fail("needs at least one layer");
    for (const DataNode& layer : layers.Items()) recipe.layers.push_back(ReadSynthLayer(layer));
    if (const auto crackle = node.Find("crackle")) AddCrackle(*crackle, recipe.layers);
    if (const auto echo = node.Find("echo")) recipe.echo = ReadSynthEcho(*echo);
    if (const auto reverb = node.Find("reverb")) recipe.reverb = ReadSynthReverb(*reverb);
    return recipe;
}

}  // namespace engine
