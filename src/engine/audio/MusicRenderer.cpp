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

// One instrument's notes from bar `firstBar` on, dry, into `mix` (whose sample 0 is that
// bar). False when it plays nothing there.
bool AddInstrument(const MusicTrack& track, int instrumentIndex, int firstBar, int endBar, std::span<float> mix) {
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
                        const float start = static_cast<float>(((sectionBar - firstBar) * track.beatsPerBar + beatInSection) *
                                                               secondsPerBeat);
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
    std::vector<float> need(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float loudest = std::max(std::abs(stereo[2 * i]), std::abs(stereo[2 * i + 1]));
        need[i] = loudest > ceiling ? ceiling / loudest : 1.0f;
    }
    if (std::all_of(need.begin(), need.end(), [](float gain) { return gain == 1.0f; })) return;
    // The least gain needed from each frame to `window` frames on, kept by a queue of the
    // frames that may still be the least.
    std::vector<float> ahead(frames);
    std::deque<std::size_t> candidates;
    const auto needAt = [&](std::size_t j) {
        if (j < frames) return need[j];
        return loops ? need[loopStart + (j - frames) % (frames - loopStart)] : 1.0f;
    };
    for (std::size_t j = 0; j < frames + window; ++j) {
        while (!candidates.empty() && needAt(candidates.back()) >= needAt(j)) candidates.pop_back();
        candidates.push_back(j);
        if (j < window) continue;
        const std::size_t i = j - window;
        while (candidates.front() < i) candidates.pop_front();
        ahead[i] = needAt(candidates.front());
    }
    const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * kRate));
    double sum = 0.0;
    float gain = 1.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        sum += ahead[i];
        if (i >= window) sum -= ahead[i - window];
        const float smooth = static_cast<float>(sum / static_cast<double>(std::min(i + 1, window)));
        gain = smooth < gain ? smooth : gain + (smooth - gain) * release;
        stereo[2 * i] *= gain;
        stereo[2 * i + 1] *= gain;
    }
}

// The bars [firstBar, endBar) with everything that rings on after them, `frames` long, as
// interleaved stereo; empty when stopped.
std::vector<float> RenderBars(const MusicTrack& track, int firstBar, int endBar, int frames, std::stop_token stop) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2, 0.0f);
    std::vector<float> dry(static_cast<std::size_t>(frames));
    std::vector<float> room(static_cast<std::size_t>(frames), 0.0f);
    for (int index = 0; index < static_cast<int>(track.instruments.size()); ++index) {
        if (stop.stop_requested()) return {};
        std::fill(dry.begin(), dry.end(), 0.0f);
        if (!AddInstrument(track, index, firstBar, endBar, dry)) continue;
        const MusicInstrument& instrument = track.instruments[index];
        Synth::AddEcho(instrument.echo, dry);
        // Equal-power panning: the middle is as loud as either side.
        const float angle = (instrument.pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        const float left = std::cos(angle) * instrument.gain;
        const float right = std::sin(angle) * instrument.gain;
        const auto lag = static_cast<std::size_t>(std::lround(instrument.width * kRate));
        for (std::size_t i = 0; i < dry.size(); ++i) {
            stereo[2 * i] += dry[i] * left;
            stereo[2 * i + 1] += (i >= lag ? dry[i - lag] : 0.0f) * right;
            room[i] += dry[i] * instrument.gain * instrument.reverb;
        }
    }
    if (track.room.mix > 0.0f) {
        // Two slightly different rooms, one a side, so the echo is wide rather than in the middle.
        Reverb leftRoom(track.room.roomSize, track.room.damping, kRate);
        Reverb rightRoom(std::max(track.room.roomSize - 0.06f, 0.0f), track.room.damping, kRate);
        for (std::size_t i = 0; i < room.size(); ++i) {
            stereo[2 * i] += track.room.mix * leftRoom.Process(room[i]);
            stereo[2 * i + 1] += track.room.mix * rightRoom.Process(room[i]);
        }
    }
    for (float& sample : stereo) sample *= track.gain;
    return stereo;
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
    const int firstLoopBar = track.loops() ? track.BarsBefore(track.loopSection) : 0;
    std::vector<float> body = RenderBars(track, firstLoopBar, track.Bars(), layout.bodyFrames + layout.tailFrames, stop);
    if (body.empty()) return {};
    if (!layout.loops) {
        const int fade = std::min(static_cast<int>(kStingFadeSeconds * kRate), layout.frameCount());
        for (int i = 0; i < fade; ++i) {
            const float level = static_cast<float>(i) / static_cast<float>(fade);
            const std::size_t frame = static_cast<std::size_t>(layout.frameCount() - 1 - i);
            body[2 * frame] *= level;
            body[2 * frame + 1] *= level;
        }
        Limit(body, track.ceiling, 0, false);
        return body;
    }
    const std::size_t tail = static_cast<std::size_t>(layout.tailFrames) * 2;
    const std::size_t pass = static_cast<std::size_t>(layout.bodyFrames) * 2;
    // The pass's ringing end, laid over the repeat of its own beginning.
    std::vector<float> clip(static_cast<std::size_t>(layout.frameCount()) * 2, 0.0f);
    const std::size_t intro = static_cast<std::size_t>(layout.introFrames) * 2;
    std::copy(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(pass), clip.begin() + static_cast<std::ptrdiff_t>(intro));
    for (std::size_t i = 0; i < tail; ++i) clip[intro + pass + i] = body[i] + body[pass + i];
    body = {};
    if (layout.introFrames > 0) {
        const std::vector<float> opening =
            RenderBars(track, 0, firstLoopBar, layout.introFrames + layout.tailFrames, stop);
        if (opening.empty()) return {};
        for (std::size_t i = 0; i < opening.size(); ++i) clip[i] += opening[i];
    }
    Limit(clip, track.ceiling, static_cast<std::size_t>(layout.loopStart()), true);
    return clip;
}

AudioClipRef MusicRenderer::RenderOn(Worker& worker, MusicTrack track) {
    const MusicLayout layout = Layout(track);
    auto clip = std::make_shared<AudioClip>(track.name, layout.frameCount(), 2, layout.loopStart());
    worker.Post([clip, track = std::move(track)](std::stop_token stop) {
        std::vector<float> samples = Render(track, stop);
        if (!samples.empty()) clip->Publish(std::move(samples));
    });
    return clip;
}

}  // namespace engine
