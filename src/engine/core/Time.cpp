/*
 * Holds no time of its own: each accessor reads or writes the TimeState of the current engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {
Engine::TimeState& State() { return Engine::Current().timeState(); }
}  // namespace

// Code that multiplies by Delta therefore works unchanged in a fixed step, where it gets 0.02.
float Time::Delta() { return State().inFixedStep ? kFixedStep : State().delta; }
float Time::UnscaledDelta() { return State().unscaledDelta; }
double Time::GameTime() { return State().gameTime; }
double Time::RealTimeSinceStart() { return State().realTime; }
std::uint64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
bool Time::IsHeld() { return State().held; }
void Time::SetHeld(bool held) { State().held = held; }
float Time::MaxDelta() { return State().maxDelta; }
// Never below one fixed step: 0.01 is stored as 0.02.
void Time::SetMaxDelta(float seconds) { State().maxDelta = std::max(kFixedStep, seconds); }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

}  // namespace engine
