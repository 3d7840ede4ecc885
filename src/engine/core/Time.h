#pragma once

#include <cstdint>

namespace engine {

// Times are sums of frame deltas; comparisons allow for their rounding.
inline constexpr double kTimeTolerance = 1e-9;

// Frame time as the game sees it. Game time is real time clamped to the maximum delta and
// multiplied by the shared time scale; fixed steps follow game time. While game time is
// held (something covers the whole game, as a full-screen advert does) it stands still
// whatever the time scale, which keeps its value for when the hold ends.
class Time {
public:
    static constexpr float kFixedStep = 0.02f;

    static float Delta();              // game delta; the fixed step inside a fixed step
    static float UnscaledDelta();      // real delta of this frame
    static double GameTime();          // game seconds since start
    static double RealTimeSinceStart();
    static float FixedStep() { return kFixedStep; }
    static std::uint64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);  // 0 stops game time and fixed steps
    static bool IsHeld();
    static void SetHeld(bool held);
    static float MaxDelta();
    static void SetMaxDelta(float seconds);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
