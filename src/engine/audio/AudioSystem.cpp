/*
 * Registers the one live system and moves sounds on by frame time while no output does so.
 * OnFrameEnd first releases finished sounds, then skips the mixer ahead.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Time.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {
AudioSystem* current = nullptr;
}  // namespace

AudioSystem::AudioSystem() {
    assert(!current && "only one AudioSystem at a time");
    current = this;
}

AudioSystem::~AudioSystem() {
    // Closed before current is cleared, so the audio callback has ended by then.
    device_.Close();
    current = nullptr;
}

AudioSystem& AudioSystem::Current() {
    assert(current && "no AudioSystem exists");
    return *current;
}

bool AudioSystem::Exists() { return current != nullptr; }

bool AudioSystem::OpenDevice() { return device_.Open(); }

void AudioSystem::OnFrameEnd() {
    mixer_.ReleaseFinished();
    if (hasOutput()) return;
    // Sound runs on real time: a paused or slowed game still hears its sounds end.
    unplayedFrames_ += static_cast<double>(Time::UnscaledDelta()) * kAudioSampleRate;
    // Only whole frames can be skipped: 1/144 s is 333.33 frames, so 333 are skipped and the rest
    // is carried over, which keeps the timing from drifting.
    const double whole = std::floor(unplayedFrames_);
    unplayedFrames_ -= whole;
    mixer_.Skip(static_cast<int>(whole));
}

void AudioSystem::OnPause(bool paused) { device_.SetPaused(paused); }

void AudioSystem::OnQuit() {
    mixer_.StopAll();
    device_.Close();
}

}  // namespace engine
