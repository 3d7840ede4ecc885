#pragma once

#include "engine/core/Time.h"

namespace game {

// Counts the physics steps of an ease over a duration: the steps run while the time they
// have covered is within the duration, and the factor goes from 0 to exactly 1 at the end
// (summed fixed steps may fall short of the duration by rounding; that counts as there).
//
//     for (StepEase ease{0.6}; ease.IsRunning(); ease.Next()) { ...ease.Factor()...; co_await NextFixedStep{}; }
struct StepEase {
    double duration;
    int step = 0;

    static constexpr double kTolerance = 1e-6;

    double Elapsed() const { return step * static_cast<double>(engine::Time::FixedStep()); }
    bool IsRunning() const { return Elapsed() <= duration + kTolerance; }
    float Factor() const {
        const double elapsed = Elapsed();
        return elapsed >= duration - kTolerance ? 1.0f : static_cast<float>(elapsed / duration);
    }
    void Next() { ++step; }
};

}  // namespace game
