#pragma once

#include "engine/audio/MusicTrack.h"
#include "engine/data/DataNode.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a file of instrument sounds: {"name": {"layers": [...]}, ...}.
InstrumentSounds ReadInstrumentSounds(const DataNode& node);

// Reads a track file (docs/music-format.md); its instruments may use the shared `sounds`
// by name. Throws DataError naming the file, the entry and what was wrong, down to the bar
// and step of a note that is not one.
MusicTrack ReadMusicTrack(const DataNode& node, std::string name, const InstrumentSounds& sounds = {});

// "C4" is 60, "A4" 69, "F#3" 54, "Bb2" 46: a note name with an optional sharp or flat and
// an octave from -1 to 9. Nothing for anything else.
std::optional<int> NoteNumber(std::string_view name);

}  // namespace engine
