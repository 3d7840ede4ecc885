#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

// A headless engine with Input as its system, stepped through the real frame loop.
class InputFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 120.0;

    InputFixture() { engine.AddSystem(input); }

    void Frame() { engine.RunFrame(kFrame); }

    std::vector<engine::Key> HeldKeys() const {
        std::vector<engine::Key> held;
        for (int index = 1; index < engine::kKeyCount; ++index)
            if (input.KeyHeld(static_cast<engine::Key>(index))) held.push_back(static_cast<engine::Key>(index));
        return held;
    }

    engine::Engine engine;
    engine::Input input;
};
