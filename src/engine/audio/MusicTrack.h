#pragma once

#include "engine/audio/SynthRecipe.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One sound an instrument makes for each note: a synth layer whose pitch, and if asked
// its filter, follow the note, lasting as long as the note is held (plus its release) or
// for a length of its own, as a drum or a plucked string does.
struct InstrumentLayer {
    SynthLayer sound;              // frequencies are multiples of the note's pitch when followsPitch
    bool followsPitch = true;
    bool filterFollowsPitch = false;  // the filter's cutoffs are multiples of the note's pitch too
    bool fixedLength = false;         // sound.length whatever the note's length
};

// Instrument sounds by name, shared by every track that plays them (a kick drum, a pad).
using InstrumentSounds = std::map<std::string, std::vector<InstrumentLayer>, std::less<>>;

// A voice of the band: its layers, where it sits and how much of the room it hears.
struct MusicInstrument {
    std::string name;
    std::vector<InstrumentLayer> layers;
    float gain = 1.0f;
    float pan = 0.0f;     // -1 left .. 1 right
    float width = 0.0f;   // seconds the right side lags the left: a wider, softer image
    float reverb = 0.0f;  // how much of it goes into the track's room
    SynthEcho echo{};     // delay in seconds
};

// A note of a pattern, in the pattern's steps (a scattered hit falls between them).
struct MusicNote {
    float step = 0.0f;
    float steps = 1.0f;       // how long it is held
    float semitone = 60.0f;   // MIDI numbering: 60 is middle C, 69 the A of 440 Hz
    float velocity = 0.8f;    // 0..1, scales its loudness
};

// Random hits instead of written notes, for rain, sparks and crackle: `hits` per
// repetition of the pattern at seeded times, pitches within `spread` semitones of
// `semitone`, and velocities between the two bounds.
struct MusicScatter {
    int hits = 0;  // 0: the pattern has written notes
    float semitone = 60.0f;
    float spread = 0.0f;
    float velocityLow = 0.5f;
    float velocityHigh = 0.8f;
    float steps = 1.0f;  // how long each is held
};

// A phrase for one instrument, repeated for as long as a section plays it.
struct MusicPattern {
    std::string name;
    int instrument = 0;
    int stepsPerBeat = 4;
    int lengthSteps = 16;  // a whole number of bars
    std::vector<MusicNote> notes;
    MusicScatter scatter{};
};

// A pattern as a section plays it: moved by `transpose` semitones, its loudness going from
// `gainFrom` at the section's start to `gainTo` at its end.
struct PatternUse {
    int pattern = 0;
    int transpose = 0;
    float gainFrom = 1.0f;
    float gainTo = 1.0f;
};

struct MusicSection {
    std::string name;
    int bars = 1;
    std::vector<PatternUse> plays;
};

// A piece of music as data: a tempo, instruments made of synth layers, patterns of notes
// and the sections that play them in order. After the last section the track goes back to
// the start of `loopSection`, so the sections before it are an opening heard once; a track
// without a loop (a sting) plays once.
struct MusicTrack {
    std::string name;
    float tempo = 120.0f;  // beats a minute
    int beatsPerBar = 4;
    std::uint64_t seed = 1;
    float gain = 1.0f;
    SynthReverb room{};  // `mix` is how loud the room's echo comes back
    float tail = 4.0f;   // seconds the last notes and the room ring on
    // The loudest a sample may be: louder moments are turned down just enough, smoothly and
    // a little ahead, so the music leaves room for the fight's sounds and never clips.
    float ceiling = 0.6f;
    std::vector<MusicInstrument> instruments;
    std::vector<MusicPattern> patterns;
    std::vector<MusicSection> sections;
    int loopSection = -1;  // -1 plays once

    float SecondsPerBeat() const { return 60.0f / tempo; }
    int Bars() const;                  // of all sections
    int BarsBefore(int section) const;
    bool loops() const { return loopSection >= 0; }
};

}  // namespace engine
