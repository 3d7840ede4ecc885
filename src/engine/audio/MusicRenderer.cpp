#include "engine/audio/MusicRenderer.h"

#include "engine/audio/Reverb.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"
#include "engine/core/Worker.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(kAudioSampleRate);
constexpr float kStingFadeSeconds = 0.03f;  // a sting's last moment, so it never ends on a step
constexpr float kLimiterLookAheadSeconds = 0.005f;
constexpr float kLimiterReleaseSeconds = 0.12f;
constexpr float kBlockSeconds = 10.0f;  // how much of a track is made at a time

// Mixes the parts of a note's identity into one seed, so each note draws its own noise
// and the same note always draws the same.
std::uint64_t Mix(std::uint64_t seed, std::uint64_t part) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull + (part << 6) + (part >> 2);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int FramesOfBeats(const MusicTrack& track, double beats) {
    return static_cast<int>(std::lround(beats * track.SecondsPerBeat() * kRate));
}

float Hertz(float semitone) { return 440.0f * std::exp2((semitone - 69.0f) / 12.0f); }

std::vector<MusicNote> Scattered(const MusicPattern& pattern, std::uint64_t seed) {
    const MusicScatter& scatter = pattern.scatter;
    Random random(seed);
    std::vector<MusicNote> notes;
    for (int i = 0; i < scatter.hits; ++i) {
        // Drawn in this order for every hit, so changing one range leaves the others' draws alone.
        const float step = random.Range(0.0f, static_cast<float>(pattern.lengthSteps) - scatter.steps * 0.5f);
        const float offset = random.Range(-scatter.spread, scatter.spread);
        const float velocity = random.Range(scatter.velocityLow, scatter.velocityHigh);
        notes.push_back({.step = std::max(step, 0.0f), .steps = scatter.steps, .semitone = scatter.semitone + offset,
                         .velocity = velocity});
    }
    return notes;
}

// One instrument's notes of the bars [firstBar, endBar) that start from `from` to `to` seconds
// after `firstBar`, dry, into `mix`, whose sample 0 is at `from`. False when none do.
bool AddInstrument(const MusicTrack& track, int instrumentIndex, int firstBar, int endBar, double from, double to,
                   std::span<float> mix) {
    const MusicInstrument& instrument = track.instruments[instrumentIndex];
    const float secondsPerBeat = track.SecondsPerBeat();
    bool played = false;
    int sectionBar = 0;
    for (std::size_t sectionIndex = 0; sectionIndex < track.sections.size(); ++sectionIndex) {
        const MusicSection& section = track.sections[sectionIndex];
        const int sectionEnd = sectionBar + section.bars;
        if (sectionBar >= firstBar && sectionEnd <= endBar) {
            for (std::size_t useIndex = 0; useIndex < section.plays.size(); ++useIndex) {
                const PatternUse& use = section.plays[useIndex];
                const MusicPattern& pattern = track.patterns[use.pattern];
                if (pattern.instrument != instrumentIndex) continue;
                const int stepsPerBar = pattern.stepsPerBeat * track.beatsPerBar;
                const int patternBars = pattern.lengthSteps / stepsPerBar;
                for (int repeatBar = sectionBar; repeatBar < sectionEnd; repeatBar += patternBars) {
                    const std::uint64_t repeatSeed = Mix(Mix(track.seed, sectionIndex * 64 + useIndex), repeatBar);
                    const std::vector<MusicNote> scattered =
                        pattern.scatter.hits > 0 ? Scattered(pattern, repeatSeed) : std::vector<MusicNote>{};
                    const std::vector<MusicNote>& notes = pattern.scatter.hits > 0 ? scattered : pattern.notes;
                    for (std::size_t noteIndex = 0; noteIndex < notes.size(); ++noteIndex) {
                        const MusicNote& note = notes[noteIndex];
                        const double beatInSection =
                            (repeatBar - sectionBar) * track.beatsPerBar + note.step / pattern.stepsPerBeat;
                        if (beatInSection >= section.bars * track.beatsPerBar) continue;  // a repeat cut short
                        const double progress = beatInSection / (section.bars * track.beatsPerBar);
                        const float gain = use.gainFrom + (use.gainTo - use.gainFrom) * static_cast<float>(progress);
                        const double at = ((sectionBar - firstBar) * track.beatsPerBar + beatInSection) * secondsPerBeat;
                        if (at < from || at >= to) continue;
                        const float start = static_cast<float>(at - from);
                        const float held = note.steps / static_cast<float>(pattern.stepsPerBeat) * secondsPerBeat;
                        const float hertz = Hertz(note.semitone + static_cast<float>(use.transpose));
                        const std::uint64_t noteSeed = Mix(repeatSeed, noteIndex);
                        for (std::size_t layerIndex = 0; layerIndex < instrument.layers.size(); ++layerIndex) {
                            const InstrumentLayer& layer = instrument.layers[layerIndex];
                            SynthLayer sound = layer.sound;
                            sound.start = start + layer.sound.start;
                            sound.length = layer.fixedLength ? layer.sound.length : held + layer.sound.envelope.release;
                            if (layer.followsPitch) {
                                sound.frequency *= hertz;
                                sound.frequencyEnd *= hertz;
                            }
                            if (layer.filterFollowsPitch) {
                                sound.filter.cutoff *= hertz;
                                sound.filter.cutoffEnd *= hertz;
                            }
                            sound.gain *= note.velocity * gain;
                            Synth::AddLayer(sound, Mix(noteSeed, layerIndex), mix);
                            played = true;
                        }
                    }
                }
            }
        }
        sectionBar = sectionEnd;
    }
    return played;
}

// Turns the louder moments of interleaved stereo down to `ceiling`. The gain a frame needs is
// reached a few milliseconds ahead of it (a running minimum over the look-ahead, then a
// running average over as long, which is never above the minimum at the loud frame itself)
// and lets go slowly, so peaks are tamed without a click or an audible pump. A looping clip
// looks ahead past its end into its loop point, where playback goes on; what comes before
// the loop point and before the end sound the same, so the gain meets itself at the seam.
void Limit(std::vector<float>& stereo, float ceiling, std::size_t loopStart, bool loops) {
    const std::size_t frames = stereo.size() / 2;
    const auto window = static_cast<std::size_t>(kLimiterLookAheadSeconds * kRate);
    const auto needOf = [&](std::size_t frame) {
        const float loudest = std::max(std::abs(stereo[2 * frame]), std::abs(stereo[2 * frame + 1]));
        return loudest > ceiling ? ceiling / loudest : 1.0f;
    };
    // What follows the last frame: the loop point's first frames, looked at before any gain
    // is applied to them.
    std::vector<float> after(window, 1.0f);
    if (loops)
        for (std::size_t k = 0; k < window; ++k) after[k] = needOf(loopStart + k % (frames - loopStart));
    // The least gain needed from each frame to `window` frames on, by a queue of the frames
    // that may still be the least; then its running average over the last `window` frames.
    std::deque<std::pair<std::size_t, float>> candidates;
    std::vector<float> recent(window, 0.0f);
    const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * kRate));
    double sum = 0.0;
    float gain = 1.0f;
    for (std::size_t j = 0; j < frames + window; ++j) {
        const float need = j < frames ? needOf(j) : after[j - frames];
        while (!candidates.empty() && candidates.back().second >= need) candidates.pop_back();
        candidates.emplace_back(j, need);
        if (j < window) continue;
        const std::size_t i = j - window;
        while (candidates.front().first < i) candidates.pop_front();
        const float least = candidates.front().second;
        sum += least - recent[i % window];
        recent[i % window] = least;
        const float smooth = static_cast<float>(sum / static_cast<double>(std::min(i + 1, window)));
        gain = smooth < gain ? smooth : gain + (smooth - gain) * release;
        stereo[2 * i] *= gain;
        stereo[2 * i + 1] *= gain;
    }
}

// Adds the bars [firstBar, endBar), and the `ringFrames` they ring on after them, to `stereo`
// (interleaved, its first frame the first bar's start); false when stopped on the way. The
// bars are made a block of time at a time: the notes that start in a block, with their
// echoes and room, ring on into the next blocks, and the sum is the same as of the whole,
// for less memory than a whole part's worth of working buffers.
bool AddBars(const MusicTrack& track, int firstBar, int endBar, int ringFrames, std::span<float> stereo,
             std::stop_token stop) {
    const std::size_t frames = stereo.size() / 2;
    const std::size_t ring = static_cast<std::size_t>(ringFrames);
    const std::size_t barFrames = frames - std::min(ring, frames);
    const auto blockFrames = static_cast<std::size_t>(kBlockSeconds * kRate);
    std::vector<float> dry;
    std::vector<float> room;
    for (std::size_t begin = 0; begin < barFrames; begin += blockFrames) {
        const std::size_t heard = std::min(begin + blockFrames + ring, frames) - begin;
        const std::span<float> out = stereo.subspan(2 * begin, 2 * heard);
        dry.assign(heard, 0.0f);
        room.assign(heard, 0.0f);
        const double from = static_cast<double>(begin) / kRate;
        const double to = static_cast<double>(std::min(begin + blockFrames, barFrames)) / kRate;
        for (int index = 0; index < static_cast<int>(track.instruments.size()); ++index) {
            if (stop.stop_requested()) return false;
            std::fill(dry.begin(), dry.end(), 0.0f);
            if (!AddInstrument(track, index, firstBar, endBar, from, to, dry)) continue;
            const MusicInstrument& instrument = track.instruments[index];
            Synth::AddEcho(instrument.echo, dry);
            // Equal-power panning: the middle is as loud as either side.
            const float angle = (instrument.pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
            const float gain = instrument.gain * track.gain;
            const float left = std::cos(angle) * gain;
            const float right = std::sin(angle) * gain;
            const auto lag = static_cast<std::size_t>(std::lround(instrument.width * kRate));
            for (std::size_t i = 0; i < heard; ++i) {
                out[2 * i] += dry[i] * left;
                out[2 * i + 1] += (i >= lag ? dry[i - lag] : 0.0f) * right;
                room[i] += dry[i] * gain * instrument.reverb;
            }
        }
        if (track.room.mix > 0.0f) {
            // Two slightly different rooms, one a side, so the echo is wide rather than in the middle.
            Reverb leftRoom(track.room.roomSize, track.room.damping, kRate);
            Reverb rightRoom(std::max(track.room.roomSize - 0.06f, 0.0f), track.room.damping, kRate);
            for (std::size_t i = 0; i < heard; ++i) {
                out[2 * i] += track.room.mix * leftRoom.Process(room[i]);
                out[2 * i + 1] += track.room.mix * rightRoom.Process(room[i]);
            }
        }
    }
    return true;
}

}  // namespace

MusicLayout MusicRenderer::Layout(const MusicTrack& track) {
    const int firstLoopBar = track.loops() ? track.BarsBefore(track.loopSection) : 0;
    return {.introFrames = FramesOfBeats(track, firstLoopBar * track.beatsPerBar),
            .bodyFrames = FramesOfBeats(track, (track.Bars() - firstLoopBar) * track.beatsPerBar),
            .tailFrames = static_cast<int>(std::lround(track.tail * kRate)),
            .loops = track.loops()};
}

std::vector<float> MusicRenderer::Render(const MusicTrack& track, std::stop_token stop) {
    const MusicLayout layout = Layout(track);
    const auto frames = [](int count) { return static_cast<std::size_t>(count) * 2; };
    std::vector<float> clip(frames(layout.frameCount()), 0.0f);
    const std::span<float> all(clip);
    const int firstLoopBar = track.loops() ? track.BarsBefore(track.loopSection) : 0;
    // The repeating part (or the whole of a sting) and its ringing, after the opening's place.
    if (!AddBars(track, firstLoopBar, track.Bars(), layout.tailFrames, all.subspan(frames(layout.introFrames)), stop))
        return {};
    if (!layout.loops) {
        const int fade = std::min(static_cast<int>(kStingFadeSeconds * kRate), layout.frameCount());
        for (int i = 0; i < fade; ++i) {
            const float level = static_cast<float>(i) / static_cast<float>(fade);
            const std::size_t frame = static_cast<std::size_t>(layout.frameCount() - 1 - i);
            clip[2 * frame] *= level;
            clip[2 * frame + 1] *= level;
        }
        Limit(clip, track.ceiling, 0, false);
        return clip;
    }
    // The pass's ringing end lies where its beginning repeats; the repeat gets the beginning
    // too, before the opening's own ringing is added over the first pass.
    const std::size_t pass = frames(layout.introFrames);
    const std::size_t repeat = frames(layout.introFrames + layout.bodyFrames);
    for (std::size_t i = 0; i < frames(layout.tailFrames); ++i) clip[repeat + i] += clip[pass + i];
    if (layout.introFrames > 0 &&
        !AddBars(track, 0, firstLoopBar, layout.tailFrames, all.first(frames(layout.introFrames + layout.tailFrames)), stop))
        return {};
    Limit(clip, track.ceiling, static_cast<std::size_t>(layout.loopStart()), true);
    return clip;
}

AudioClipRef MusicRenderer::RenderOn(Worker& worker, MusicTrack track) {
    const MusicLayout layout = Layout(track);
    auto clip = std::make_shared<AudioClip>(track.name, layout.frameCount(), 2, layout.loopStart(), SampleStorage::Int16);
    worker.Post([clip, track = std::move(track)](std::stop_token stop) {
        std::vector<float> samples = Render(track, stop);
        if (!samples.empty()) clip->Publish(std::move(samples));
    });
    return clip;
}

}  // namespace engine
