#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace soundtest {

inline constexpr double kFrame = 1.0 / 120.0;

// A headless engine with the audio system and no device, stepped by the real frame loop.
class HeadlessSound : public ::testing::Test {
protected:
    HeadlessSound() { engine.AddSystem(audio); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    void RunSeconds(double realSeconds) { Frames(static_cast<int>(realSeconds / kFrame + 0.5)); }

    engine::AudioSystem audio;  // outlives the engine's objects, whose sources stop as they go
    engine::Engine engine;
};

}  // namespace soundtest
