/*
 * Checks how a music track written as JSON becomes a MusicTrack, and how a faulty one is refused.
 * Track() joins fragments of patterns and sections into a whole document around fixed instruments,
 * and Read() parses that text and turns it into a track, with one shared sound to look up. The
 * tests on good input then compare notes, sections and loop with values worked out by hand. The
 * last test hands Read itself to ExpectRefused, which wants a DataError whose message holds the
 * expected words.
 */
#include "Refusal.h"

#include "engine/audio/MusicTrackFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A track with one instrument and the given patterns and sections (JSON fragments).
std::string Track(const std::string& patterns, const std::string& sections, const std::string& more = "") {
    // The tests lean on these fixed parts: keys is instrument 0 and drum is instrument 1, and at
    // tempo 120 a bar of four beats lasts 2 s. `more` lands after the closing bracket of the
    // sections, so it has to bring its own leading comma.
    return R"({"tempo": 120, "instruments": {"keys": {"layers": [{"wave": "sine"}]}, "drum": {"sound": "kick"}},
               "patterns": {)" + patterns + R"(}, "sections": [)" + sections + "]" + more + "}";
}

// The name "song.json" given to the parser is what the messages expected below begin with. Kick is
// the one shared sound, so an instrument asking for "piano" must be refused.
MusicTrack Read(const std::string& text) {
    InstrumentSounds sounds;
    // With followsPitch off, a later test can tell that the drum's layer came from this map.
    sounds["kick"] = {InstrumentLayer{.sound = {.waveform = Waveform::Sine, .length = 0.2f, .frequency = 60.0f},
                                      .followsPitch = false, .fixedLength = true}};
    return ReadMusicTrack(DataNode::Parse(text, "song.json"), "song", sounds);
}

}  // namespace

// A number is 12 * (octave + 1) plus the semitones above C, moved one up by # and one down by b.
// So B#3 is 48 + 11 + 1 = 60, the same key as C4, and Cb4 is 60 - 1 = 59. C-1 and G9 are the two
// ends, 0 and 127; C10 would be 132 and has no number. The letter must be a capital from A to G
// and the octave can't be left out.
TEST(MusicTrackFile, NoteNamesAreMidiNumbers) {
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"B#3", 60}, {"Cb4", 59}, {"C-1", 0}, {"G9", 127},
                 {"H4", std::nullopt}, {"C", std::nullopt}, {"C10", std::nullopt}, {"c4", std::nullopt}, {"C#", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(NoteNumber(c.name), c.number) << c.name;
}

// Every kind of step in one pattern: notes held by "-", rests, chords, accents and ghosts,
// drum hits, and bar marks; and the list form, one bar a line, meaning the same.
TEST(MusicTrackFile, StepTextBecomesNotesWithTheirTimesLengthsPitchesAndVelocities) {
    // Two steps a beat make 8 steps a bar, so the two bars give 16. In the first bar C4 and its
    // two "-" fill steps 0 to 2, step 3 rests, E4 and G4 both start at 4 and last 2, then x and X
    // fall on 6 and 7. In the second bar A4! is step 8, B4? with its hold is 10 and 11, and g is
    // 12.
    const std::string text = Track(
        R"("a": {"instrument": "keys", "steps": 2, "velocity": 0.6, "notes": "C4 - - . E4+G4 - x X | A4! . B4? - g . . ."})",
        R"({"name": "one", "bars": 2, "play": ["a"]})");
    const MusicTrack track = Read(text);
    ASSERT_EQ(track.patterns.size(), 1u);
    const MusicPattern& pattern = track.patterns[0];
    EXPECT_EQ(pattern.instrument, 0);
    EXPECT_EQ(pattern.stepsPerBeat, 2);
    EXPECT_EQ(pattern.lengthSteps, 16);
    const struct {
        // Steps count from 0 over the whole pattern, not per bar. A plain note takes the pattern's
        // velocity, 0.6; X and "!" raise it to 1, while g and "?" halve it to 0.3. A hit without a
        // note name sounds at 60, also on a pitched instrument. The chord gives two entries with
        // the same step.
        float step, steps, semitone, velocity;
    } expected[] = {{0, 3, 60, 0.6f}, {4, 2, 64, 0.6f}, {4, 2, 67, 0.6f}, {6, 1, 60, 0.6f}, {7, 1, 60, 1.0f},
                    {8, 1, 69, 1.0f}, {10, 2, 71, 0.3f}, {12, 1, 60, 0.3f}};
    // The count has to stop the test here, as the loop indexes both lists by the same i.
    ASSERT_EQ(pattern.notes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_FLOAT_EQ(pattern.notes[i].step, expected[i].step) << i;
        EXPECT_FLOAT_EQ(pattern.notes[i].steps, expected[i].steps) << i;
        EXPECT_FLOAT_EQ(pattern.notes[i].semitone, expected[i].semitone) << i;
        EXPECT_FLOAT_EQ(pattern.notes[i].velocity, expected[i].velocity) << i;
    }
    // The same notes without the bar mark: the end of each string in the list takes its place.
    const MusicTrack listed = Read(Track(
        R"("a": {"instrument": "keys", "steps": 2, "velocity": 0.6, "notes": ["C4 - - . E4+G4 - x X", "A4! . B4? - g . . ."]})",
        R"({"name": "one", "bars": 2, "play": ["a"]})"));
    ASSERT_EQ(listed.patterns[0].notes.size(), pattern.notes.size());
    for (std::size_t i = 0; i < pattern.notes.size(); ++i) EXPECT_FLOAT_EQ(listed.patterns[0].notes[i].steps, pattern.notes[i].steps);
}

TEST(MusicTrackFile, SectionsPlayPatternsTransposedAndSwellingAndTheLoopNamesASection) {
    // Pattern a leaves out "steps" and so needs 16 to fill a bar, while b with one step a beat
    // needs 4. Both are one bar long and are played in a section of four.
    const MusicTrack track = Read(Track(
        R"("a": {"instrument": "keys", "notes": "C4 . . . . . . . . . . . . . . ."},
           "b": {"instrument": "drum", "steps": 1, "notes": "x x x x"})",
        R"({"name": "intro", "bars": 1, "play": ["b"]},
           {"name": "verse", "bars": 4, "play": [{"pattern": "a", "transpose": -5, "gain": [0.2, 1]}, {"pattern": "b", "gain": 0.5}]})",
        R"(, "loop": "verse", "tail": 1.5, "beatsPerBar": 4, "seed": 3, "gain": 0.8, "ceiling": 0.4)"));
    ASSERT_EQ(track.sections.size(), 2u);
    // Sections are found by name but kept by index: "verse" is the second, so 1. One bar of intro
    // and four of verse make 5, with 1 bar before the verse.
    EXPECT_EQ(track.loopSection, 1);
    EXPECT_EQ(track.Bars(), 5);
    EXPECT_EQ(track.BarsBefore(1), 1);
    // A play can be a bare pattern name or an object. A gain of two numbers swells from the first
    // to the second; a single number, as in the next play, fills both ends and so stays level.
    const PatternUse& use = track.sections[1].plays[0];
    EXPECT_EQ(use.pattern, 0);
    EXPECT_EQ(use.transpose, -5);
    EXPECT_FLOAT_EQ(use.gainFrom, 0.2f);
    EXPECT_FLOAT_EQ(use.gainTo, 1.0f);
    EXPECT_FLOAT_EQ(track.sections[1].plays[1].gainFrom, 0.5f);
    EXPECT_FLOAT_EQ(track.sections[1].plays[1].gainTo, 0.5f);
    EXPECT_FALSE(track.instruments[1].layers[0].followsPitch);  // the shared kick
    EXPECT_FLOAT_EQ(track.tail, 1.5f);
    EXPECT_FLOAT_EQ(track.ceiling, 0.4f);
    // Leaving out "loop" is allowed and gives a track that plays once.
    EXPECT_FALSE(Read(Track(R"("a": {"instrument": "keys", "notes": "C4 . . . . . . . . . . . . . . ."})",
                            R"({"name": "once", "bars": 1, "play": ["a"]})")).loops());
}

TEST(MusicTrackFile, AFaultNamesTheFileTheEntryAndWhereInTheNotes) {
    // A pattern and a section that are right by themselves, so that a case built on them fails for
    // the one thing it changes.
    const std::string bar = R"("a": {"instrument": "keys", "notes": "C4 . . . . . . . . . . . . . . ."})";
    const std::string once = R"({"name": "one", "bars": 1, "play": ["a"]})";
    // Messages count bars and steps from 1, so H4 in the fifth place is step 5, though a note's
    // own step counts from 0. The flute pattern is also too short, with 4 steps of 16, yet the
    // instrument is what gets reported. In the case that loops "one", a single bar lasts 4 beats
    // of 0.5 s, or 2 s, which is less than the 4 s tail used when none is given.
    const struct {
        std::string text;
        // Need only be a part of the real message, so some cases stop before its end.
        const char* message;
    } cases[] = {
        {Track(R"("a": {"instrument": "keys", "notes": "C4 . . . H4 . . . . . . . . . . ."})", once),
         "song.json: patterns a notes: bar 1, step 5: \"H4\" is not a note"},
        {Track(R"("a": {"instrument": "keys", "notes": "C4 . . . | . . . . . . . . . . . ."})", once),
         "song.json: patterns a notes: bar 1 has 4 steps; a bar has 16"},
        {Track(R"("a": {"instrument": "keys", "notes": "- . . . . . . . . . . . . . . ."})", once),
         "song.json: patterns a notes: bar 1, step 1: \"-\" holds nothing"},
        {Track(R"("a": {"instrument": "keys", "notes": "C4 . . ."})", once),
         "song.json: patterns a notes: has 4 steps; a pattern is whole bars of 16"},
        {Track(R"("a": {"instrument": "flute", "notes": "C4 . . ."})", once), "song.json: patterns a instrument: unknown instrument \"flute\""},
        {Track(bar, R"({"name": "one", "bars": 1, "play": ["b"]})"), "song.json: sections[0] play[0]: unknown pattern \"b\""},
        {Track(bar, once, R"(, "loop": "chorus")"), "song.json: loop: unknown section \"chorus\""},
        {Track(bar, once, R"(, "loop": "one")"), "song.json: loop: the part that repeats lasts 2 s; it must be longer than the tail (4 s)"},
        {Track(bar, once + "," + once), "song.json: sections[1] name: \"one\" names two sections"},
        {Track(R"("a": {"instrument": "keys", "bars": 1, "notes": "C4 . . . . . . . . . . . . . . ."})", once),
         "song.json: patterns a bars: is counted from the notes"},
        {R"({"tempo": 120, "instruments": {"keys": {"sound": "piano"}}, "patterns": {}, "sections": []})",
         "song.json: instruments keys sound: unknown sound \"piano\""},
        {R"({"tempo": 120, "instruments": {"keys": {"sound": "kick", "layers": []}}, "patterns": {}, "sections": []})",
         "song.json: instruments keys: needs either \"sound\""},
        {R"({"tempo": 120, "instruments": {"k": {"layers": [{"wave": "sine", "pitch": 1, "frequency": 50}]}}, "patterns": {}, "sections": []})",
         "song.json: instruments k layers[0]: has both \"pitch\" and \"frequency\""},
        {R"({"tempo": 120, "instruments": {"k": {"layers": [{"wave": "pinkNoise", "filterFollowsPitch": true, "filter": {"kind": "lowPass", "cutoff": 800}}]}}, "patterns": {}, "sections": []})",
         "song.json: instruments k layers[0] filter: cutoffs are multiples of the note's pitch"},
        {R"({"tempo": 12, "instruments": {}, "patterns": {}, "sections": []})", "song.json: tempo: must be between 30 and 300"},
    };
    for (const auto& c : cases) audiotest::ExpectRefused(Read, c.text, c.message);
}
