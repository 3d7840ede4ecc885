#pragma once

#include "engine/audio/SynthRecipe.h"
#include "engine/data/DataNode.h"

#include <string>

// Synth recipes as JSON, so sounds can be retuned without a rebuild (docs/content.md has the
// fields). Every reader throws DataError naming the file, the entry and what was wrong.
namespace engine {

// A whole sound: {"seed", "gain", "layers", "crackle", "echo", "reverb", "tail"}.
SynthRecipe ReadSynthRecipe(const DataNode& node, std::string name);
// One layer: {"wave", "start", "length", "frequency", "frequencyEnd", "gain", "envelope",
// "filter", "drive", "vibrato"}.
SynthLayer ReadSynthLayer(const DataNode& node);

// The parts a layer is made of, also read by other formats that build layers.
Waveform ReadWaveform(const DataNode& node);
Envelope ReadEnvelope(const DataNode& node);
// `lowestCutoff` is 10 Hz, or less where the cutoff is a multiple of a note's pitch.
SynthFilter ReadSynthFilter(const DataNode& node, float lowestCutoff = 10.0f);
SynthVibrato ReadSynthVibrato(const DataNode& node);
SynthEcho ReadSynthEcho(const DataNode& node);
SynthReverb ReadSynthReverb(const DataNode& node);

// An optional number in a range, `fallback` when the field is absent.
float OptionalFloatIn(const DataNode& node, std::string_view field, float fallback, float lowest, float highest);

}  // namespace engine
