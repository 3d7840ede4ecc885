/*
 * Turns parsed data nodes into shared instrument sounds and complete tracks, checking names,
 * ranges and bar lengths as it goes, and does the bar arithmetic the loop check needs.
 * ReadMusicTrack has to go in order, since later parts lean on earlier ones: the tempo turns echo
 * beats into seconds, the beats per bar give each pattern its bar length in steps, and names
 * become indices into vectors already filled. Patterns thus refer to instruments, sections to
 * patterns and the loop to a section by number. A bad entry ends the read through Fail, so no
 * half-read track is returned.
 */
#include "engine/audio/MusicTrackFile.h"

#include "engine/audio/SynthRecipeFile.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace engine {

namespace {

// With the default velocity of 0.8 a ghost note plays at 0.4.
constexpr float kGhost = 0.5f;  // a ghost note's share of the pattern's velocity

using Names = std::map<std::string, int, std::less<>>;

// Looks a name up and gives its index in the vector the names were numbered from. The last line
// relies on Fail throwing, since there is no entry to read when the name is unknown.
int IndexOf(const DataNode& node, const Names& names, std::string_view what) {
    const std::string name = node.String();
    const auto found = names.find(name);
    if (found == names.end()) node.Fail("unknown " + std::string(what) + " \"" + name + "\"");
    return found->second;
}

// A single number fills both ends, so it means a constant value. The two ends are checked against
// the limits but not against each other, which lets [1, 0] describe a fade down.
std::pair<float, float> Range(const DataNode& node, float lowest, float highest) {
    if (node.IsNumber()) {
        const float value = node.FloatIn(lowest, highest);
        return {value, value};
    }
    if (!node.IsList() || node.size() != 2) node.Fail("must be a number or two numbers [from, to]");
    return {node[0].FloatIn(lowest, highest), node[1].FloatIn(lowest, highest)};
}

// Reads one layer in either of two units: "pitch" values are multiples of the note's pitch (2 is
// an octave above it), while "frequency" values are in Hz and stay put whatever the note. With
// neither key the layer follows the note at its own pitch.
InstrumentLayer ReadInstrumentLayer(const DataNode& node) {
    node.AllowOnly({"wave", "start", "length", "pitch", "pitchEnd", "frequency", "frequencyEnd", "gain", "envelope",
                    "filter", "filterFollowsPitch", "drive", "vibrato"});
    if (node.Has("pitch") && node.Has("frequency")) node.Fail("has both \"pitch\" and \"frequency\"; a layer follows the note or keeps its own");
    InstrumentLayer layer;
    layer.followsPitch = !node.Has("frequency");
    SynthLayer& sound = layer.sound;
    sound.waveform = ReadWaveform(node["wave"]);
    sound.start = OptionalFloatIn(node, "start", 0.0f, 0.0f, 10.0f);
    // The presence of the key decides, not its value, so a written length of 0 is still a fixed
    // length. Without the key the length stays 0 here and the note supplies it.
    layer.fixedLength = node.Has("length");
    sound.length = OptionalFloatIn(node, "length", 0.0f, 0.0f, 60.0f);
    if (layer.followsPitch) {
        sound.frequency = OptionalFloatIn(node, "pitch", 1.0f, 0.0f, 64.0f);
        sound.frequencyEnd = OptionalFloatIn(node, "pitchEnd", 0.0f, 0.0f, 64.0f);
    } else {
        sound.frequency = node["frequency"].FloatIn(0.0f, 24000.0f);
        sound.frequencyEnd = OptionalFloatIn(node, "frequencyEnd", 0.0f, 0.0f, 24000.0f);
    }
    sound.gain = OptionalFloatIn(node, "gain", 1.0f, 0.0f, 20.0f);
    sound.drive = OptionalFloatIn(node, "drive", 0.0f, 0.0f, 20.0f);
    if (const auto envelope = node.Find("envelope")) sound.envelope = ReadEnvelope(*envelope);
    // Read before the filter because it decides the filter's unit, and with it the limit passed
    // on: 0.01 suits a multiple of the pitch, 10 a cutoff in Hz. A following cutoff of 4 means
    // 1760 Hz on the A of 440 Hz.
    layer.filterFollowsPitch = node.Bool("filterFollowsPitch", false);
    if (const auto filter = node.Find("filter")) {
        sound.filter = ReadSynthFilter(*filter, layer.filterFollowsPitch ? 0.01f : 10.0f);
        // Both ends of the sweep count, so a low start cannot hide an end that is too high.
        if (layer.filterFollowsPitch && std::max(sound.filter.cutoff, sound.filter.cutoffEnd) > 64.0f)
            filter->Fail("cutoffs are multiples of the note's pitch (at most 64) when the filter follows it");
    }
    if (const auto vibrato = node.Find("vibrato")) sound.vibrato = ReadSynthVibrato(*vibrato);
    return layer;
}

std::vector<InstrumentLayer> ReadLayers(const DataNode& node) {
    if (node.size() == 0) node.Fail("needs at least one layer");
    std::vector<InstrumentLayer> layers;
    for (const DataNode& layer : node.Items()) layers.push_back(ReadInstrumentLayer(layer));
    return layers;
}

// Builds one instrument. The tempo must already be known, as echo delays are written in beats but
// kept in seconds.
MusicInstrument ReadInstrument(const DataNode& node, std::string name, float secondsPerBeat,
                               const InstrumentSounds& sounds) {
    node.AllowOnly({"sound", "layers", "gain", "pan", "width", "reverb", "echo"});
    MusicInstrument instrument{.name = std::move(name),
                               .layers = {},
                               .gain = OptionalFloatIn(node, "gain", 1.0f, 0.0f, 10.0f),
                               .pan = OptionalFloatIn(node, "pan", 0.0f, -1.0f, 1.0f),
                               .width = OptionalFloatIn(node, "width", 0.0f, 0.0f, 0.05f),
                               .reverb = OptionalFloatIn(node, "reverb", 0.0f, 0.0f, 2.0f)};
    // Equal answers mean both keys or neither, and this one test rejects either case.
    if (node.Has("sound") == node.Has("layers")) node.Fail("needs either \"sound\" (a shared one, by name) or \"layers\"");
    if (const auto sound = node.Find("sound")) {
        const auto found = sounds.find(sound->String());
        if (found == sounds.end()) sound->Fail("unknown sound \"" + sound->String() + "\"");
        // The layers are copied, so the finished track does not depend on `sounds` staying alive.
        instrument.layers = found->second;
    } else {
        instrument.layers = ReadLayers(node["layers"]);
    }
    if (const auto echo = node.Find("echo")) {
        echo->AllowOnly({"beats", "feedback", "mix"});
        // At 120 beats a minute a beat is 0.5 s, so an echo of 0.75 beats becomes a delay of 0.375
        // s.
        instrument.echo = {.delay = (*echo)["beats"].FloatIn(0.0f, 8.0f) * secondsPerBeat,
                           .feedback = OptionalFloatIn(*echo, "feedback", 0.35f, 0.0f, 0.9f),
                           .mix = OptionalFloatIn(*echo, "mix", 0.5f, 0.0f, 1.0f)};
    }
    return instrument;
}

// Takes positions counted from 0 and words them counted from 1, as a person reading the text would
// count.
std::string Where(int bar, int step) { return "bar " + std::to_string(bar + 1) + ", step " + std::to_string(step + 1); }

// A pattern's steps: one string, or a list of strings, each one bar (or several between "|").
std::string StepText(const DataNode& node) {
    if (node.IsString()) return node.String();
    if (!node.IsList() || node.size() == 0) node.Fail("must be text, or a list of text one bar each");
    std::string text;
    // Joining with the bar mark puts a list through the same bar check as a single marked string,
    // so a string of the wrong length is reported by its bar.
    for (const DataNode& bar : node.Items()) text += (text.empty() ? "" : " | ") + bar.String();
    return text;
}

// Reads the step text of a pattern: one token a step, "|" between bars.
void ReadNotes(const DataNode& node, MusicPattern& pattern, int stepsPerBar, float velocity) {
    // For example "C4 - . E4+G4" gives C4 at step 0 held for 2 steps, a rest at step 2, and E4 and
    // G4 together at step 3: four steps and three notes.
    std::istringstream tokens(StepText(node));
    std::string token;
    int step = 0;
    // The step at which the current bar began; the difference from `step` is the bar's length so
    // far.
    int barStart = 0;
    bool barsMarked = false;
    // Indices rather than pointers, because adding notes may move the vector's contents.
    std::vector<std::size_t> held;  // notes the last note token started, which "-" lengthens
    const auto checkBar = [&] {
        // Earlier marked bars have all passed this check, so dividing `barStart` by the bar length
        // gives the number of the bar at fault.
        if (step - barStart != stepsPerBar)
            node.Fail("bar " + std::to_string(barStart / std::max(stepsPerBar, 1) + 1) + " has " +
                      std::to_string(step - barStart) + " steps; a bar has " + std::to_string(stepsPerBar));
        barStart = step;
    };
    while (tokens >> token) {
        // Worked out before `step` moves on, so it names the token being read. The division needs
        // at least one step per bar, which ReadPattern's lower limits of 1 guarantee.
        const std::string where = Where(step / stepsPerBar, step % stepsPerBar);
        if (token == "|") {
            barsMarked = true;
            // A bar mark takes no step and leaves `held` alone, so a "-" just after it carries a
            // note over the bar line.
            checkBar();
            continue;
        }
        if (token == ".") {
            // A rest ends the hold, so a "-" after it is an error rather than a longer note.
            held.clear();
        } else if (token == "-") {
            if (held.empty()) node.Fail(where + ": \"-\" holds nothing; it lengthens the note before it");
            // Every note of a chord grows by one step: "C4+E4 - -" leaves both at 3 steps.
            for (std::size_t index : held) ++pattern.notes[index].steps;
        } else {
            held.clear();
            std::istringstream chord(token);
            std::string part;
            // Each part of a chord becomes a note of its own at the same step, with its own accent
            // or ghost mark.
            while (std::getline(chord, part, '+')) {
                float noteVelocity = velocity;
                // The mark has to come off before the name is looked up, since NoteNumber accepts
                // nothing after the octave.
                if (!part.empty() && (part.back() == '!' || part.back() == '?')) {
                    noteVelocity = part.back() == '!' ? 1.0f : velocity * kGhost;
                    part.pop_back();
                }
                std::optional<int> number = NoteNumber(part);
                // These letters are too short to be note names, so they never hide a real one.
                if (part == "x" || part == "X" || part == "g") {
                    number = 60;  // a hit: the instrument's layers keep their own pitch
                    noteVelocity = part == "X" ? 1.0f : part == "g" ? velocity * kGhost : velocity;
                }
                if (!number)
                    node.Fail(where + ": \"" + part +
                              "\" is not a note (C4, F#3, Bb2 with ! or ? after it, x X g for a hit, - to hold, . to rest)");
                // Taken before the note is added, when the size is the index the note will get.
                held.push_back(pattern.notes.size());
                pattern.notes.push_back({.step = static_cast<float>(step), .steps = 1.0f, .semitone = static_cast<float>(*number),
                                         .velocity = noteVelocity});
            }
        }
        // A chord counts as one step however many notes it has.
        ++step;
    }
    // The last bar usually has no mark after it, so it is checked here. After a closing mark
    // `barStart` already equals `step` and there is nothing left to check.
    if (barsMarked && step != barStart) checkBar();
    // This also covers text without bar marks: at 16 steps a bar, 32 steps pass as two bars and 30
    // fail. Zero needs its own test because it divides evenly.
    if (step == 0 || step % stepsPerBar != 0)
        node.Fail("has " + std::to_string(step) + " steps; a pattern is whole bars of " + std::to_string(stepsPerBar));
    pattern.lengthSteps = step;
}

// Reads random hits. At least one is required, because a count of 0 is what marks a pattern as
// having written notes.
MusicScatter ReadScatter(const DataNode& node) {
    node.AllowOnly({"hits", "note", "spread", "velocity", "steps"});
    MusicScatter scatter{.hits = node["hits"].IntIn(1, 4096)};
    const DataNode note = node["note"];
    const std::optional<int> number = NoteNumber(note.String());
    if (!number) note.Fail("\"" + note.String() + "\" is not a note");
    scatter.semitone = static_cast<float>(*number);
    scatter.spread = OptionalFloatIn(node, "spread", 0.0f, 0.0f, 48.0f);
    // Without the key the struct's bounds of 0.5 and 0.8 stand; a single number makes both bounds
    // equal.
    if (const auto velocity = node.Find("velocity")) std::tie(scatter.velocityLow, scatter.velocityHigh) = Range(*velocity, 0.0f, 1.0f);
    scatter.steps = OptionalFloatIn(node, "steps", 1.0f, 0.01f, 256.0f);
    return scatter;
}

// Reads a phrase whose length comes from one of two places: written notes are counted, while a
// scatter has nothing to count and must state its bars.
MusicPattern ReadPattern(const DataNode& node, std::string name, const Names& instruments, int beatsPerBar) {
    node.AllowOnly({"instrument", "steps", "velocity", "notes", "bars", "scatter"});
    MusicPattern pattern;
    pattern.name = std::move(name);
    pattern.instrument = IndexOf(node["instrument"], instruments, "instrument");
    pattern.stepsPerBeat = node.Find("steps") ? node["steps"].IntIn(1, 16) : 4;
    // Four steps a beat and four beats a bar make a bar of 16 steps; with three beats it has 12.
    const int stepsPerBar = pattern.stepsPerBeat * beatsPerBar;
    const float velocity = OptionalFloatIn(node, "velocity", 0.8f, 0.0f, 1.0f);
    if (node.Has("notes") == node.Has("scatter")) node.Fail("needs either \"notes\" or \"scatter\"");
    if (const auto notes = node.Find("notes")) {
        if (node.Has("bars")) node["bars"].Fail("is counted from the notes; only a scatter gives it");
        ReadNotes(*notes, pattern, stepsPerBar, velocity);
    } else {
        pattern.scatter = ReadScatter(node["scatter"]);
        // Two bars of 16 steps give a length of 32, a whole number of bars by construction.
        pattern.lengthSteps = node["bars"].IntIn(1, 256) * stepsPerBar;
    }
    return pattern;
}

// A bare name is shorthand for a pattern played untransposed at full gain from start to end.
PatternUse ReadUse(const DataNode& node, const Names& patterns) {
    if (node.IsString()) return {.pattern = IndexOf(node, patterns, "pattern")};
    node.AllowOnly({"pattern", "transpose", "gain"});
    PatternUse use{.pattern = IndexOf(node["pattern"], patterns, "pattern"),
                   .transpose = node.Find("transpose") ? node["transpose"].IntIn(-48, 48) : 0};
    // A gain of [0, 1] fades the pattern in over the section, and 0.5 holds it at half throughout.
    if (const auto gain = node.Find("gain")) std::tie(use.gainFrom, use.gainTo) = Range(*gain, 0.0f, 4.0f);
    return use;
}

// Numbers the names in member order, the order in which ReadMusicTrack fills its vectors, so a
// number is also an index. This holds as long as the names differ, since a repeated one would add
// no entry and shift the numbers after it.
Names NamesOf(const std::vector<std::pair<std::string, DataNode>>& members) {
    Names names;
    for (const auto& [name, node] : members) names.emplace(name, static_cast<int>(names.size()));
    return names;
}

}  // namespace

// Adds the letter's semitone within the octave, the sharp or flat, and 12 for each octave above
// -1. "Bb2" is 11 - 1 + 12 * 3 = 46.
std::optional<int> NoteNumber(std::string_view name) {
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
    if (name.size() < 2) return std::nullopt;
    const std::size_t letter = kLetters.find(name[0]);
    if (letter == std::string_view::npos) return std::nullopt;
    int number = kSemitones[letter];
    std::size_t at = 1;
    // The length test above makes this index valid. The octave is not adjusted, so "Cb4" is 59,
    // one below C4.
    if (name[at] == '#' || name[at] == 'b') number += name[at++] == '#' ? 1 : -1;
    const std::string_view octave = name.substr(at);
    if (octave == "-1") return number;
    // Exactly one digit may remain, which turns away "C", "C#" and "C10" alike.
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '9') return std::nullopt;
    return number + 12 * (octave[0] - '0' + 1);
}

int MusicTrack::Bars() const { return BarsBefore(static_cast<int>(sections.size())); }

// Leaves out `section` itself, so with sections of 4, 8 and 8 bars the third starts after 12.
// `section` may equal the number of sections but not exceed it.
int MusicTrack::BarsBefore(int section) const {
    int bars = 0;
    for (int i = 0; i < section; ++i) bars += sections[i].bars;
    return bars;
}

InstrumentSounds ReadInstrumentSounds(const DataNode& node) {
    InstrumentSounds sounds;
    for (const auto& [name, sound] : node.Members()) {
        sound.AllowOnly({"layers"});
        sounds.emplace(name, ReadLayers(sound["layers"]));
    }
    return sounds;
}

MusicTrack ReadMusicTrack(const DataNode& node, std::string name, const InstrumentSounds& sounds) {
    node.AllowOnly({"tempo", "beatsPerBar", "seed", "gain", "ceiling", "room", "tail", "instruments", "patterns", "sections",
                    "loop"});
    MusicTrack track;
    track.name = std::move(name);
    // The lower limit also keeps SecondsPerBeat from dividing by zero; a beat lasts between 0.2
    // and 2 seconds.
    track.tempo = node["tempo"].FloatIn(30.0f, 300.0f);
    track.beatsPerBar = node.Find("beatsPerBar") ? node["beatsPerBar"].IntIn(1, 16) : 4;
    track.seed = static_cast<std::uint64_t>(node.Find("seed") ? node["seed"].IntIn(0, 1 << 30) : 1);
    track.gain = OptionalFloatIn(node, "gain", 1.0f, 0.0f, 4.0f);
    track.tail = OptionalFloatIn(node, "tail", 4.0f, 0.05f, 20.0f);
    track.ceiling = OptionalFloatIn(node, "ceiling", 0.6f, 0.05f, 1.0f);
    if (const auto room = node.Find("room")) track.room = ReadSynthReverb(*room);

    const auto instruments = node["instruments"].Members();
    if (instruments.empty()) node["instruments"].Fail("needs at least one instrument");
    for (const auto& [instrumentName, instrument] : instruments)
        track.instruments.push_back(ReadInstrument(instrument, instrumentName, track.SecondsPerBeat(), sounds));

    const Names instrumentNames = NamesOf(instruments);
    const auto patterns = node["patterns"].Members();
    for (const auto& [patternName, pattern] : patterns)
        track.patterns.push_back(ReadPattern(pattern, patternName, instrumentNames, track.beatsPerBar));

    const Names patternNames = NamesOf(patterns);
    const DataNode sections = node["sections"];
    if (sections.size() == 0) sections.Fail("needs at least one section");
    Names sectionNames;
    for (const DataNode& section : sections.Items()) {
        section.AllowOnly({"name", "bars", "play"});
        MusicSection read{.name = section["name"].String(), .bars = section["bars"].IntIn(1, 512), .plays = {}};
        for (const DataNode& use : section["play"].Items()) read.plays.push_back(ReadUse(use, patternNames));
        // The number is the section's index because it is taken before the section is added. Names
        // must differ so that a loop can mean only one of them.
        if (!sectionNames.emplace(read.name, static_cast<int>(track.sections.size())).second)
            section["name"].Fail("\"" + read.name + "\" names two sections");
        track.sections.push_back(std::move(read));
    }
    if (const auto loop = node.Find("loop")) {
        track.loopSection = IndexOf(*loop, sectionNames, "section");
        // Counts from the loop section to the end of the track. Four bars of four beats at 120
        // beats a minute last 8 s, which is fine with a 4 s tail; two bars last exactly 4 s and
        // are refused.
        const float loopSeconds = static_cast<float>((track.Bars() - track.BarsBefore(track.loopSection)) *
                                                     track.beatsPerBar) * track.SecondsPerBeat();
        if (loopSeconds <= track.tail) {
            std::ostringstream problem;
            problem << "the part that repeats lasts " << loopSeconds << " s; it must be longer than the tail ("
                    << track.tail << " s)";
            loop->Fail(problem.str());
        }
    }
    return track;
}

}  // namespace engine
