#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTrack.h"

#include <stop_token>
#include <vector>

namespace engine {

class Worker;

// Where a track's clip keeps what. A looping track's clip is its opening, one pass of the
// repeating part, and the repeating part's first `tailFrames` again with the ringing end
// of the pass laid over them; it loops back to just after the opening's own ringing, so
// every later pass is the steady repetition and the seam is sample-exact. A sting is its
// notes and their ringing.
struct MusicLayout {
    int introFrames = 0;
    int bodyFrames = 0;
    int tailFrames = 0;
    bool loops = false;

    int frameCount() const { return introFrames + bodyFrames + tailFrames; }
    int loopStart() const { return loops ? introFrames + tailFrames : 0; }
};

// Renders tracks into stereo clips: every note of every pattern through its instrument's
// synth layers, each instrument's echo, its place between the speakers, and one shared
// room. The same track always renders the same samples.
class MusicRenderer {
public:
    static MusicLayout Layout(const MusicTrack& track);
    // Interleaved stereo samples of the clip; empty when `stop` is requested on the way.
    static std::vector<float> Render(const MusicTrack& track, std::stop_token stop = {});
    // The clip at once, with its length and loop point; its samples rendered on `worker` and
    // kept as 16-bit, half the memory of a minute of floats.
    static AudioClipRef RenderOn(Worker& worker, MusicTrack track);
};

}  // namespace engine
