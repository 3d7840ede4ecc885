#pragma once

namespace engine {

// Loudness over a note's life: rise to full over `attack`, fall to `sustain` over `decay`,
// hold, and fade to silence over the last `release` seconds of the note (or what is left
// of it after the attack). Times in seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;

    // Level 0..1 at `time` seconds into a note `length` seconds long.
    float LevelAt(float time, float length) const;
};

}  // namespace engine
