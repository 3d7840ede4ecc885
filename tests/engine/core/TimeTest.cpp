/*
 * Checks how real frame time becomes game time and fixed steps. RunFrame receives the real delta,
 * which is clamped and then multiplied by the time scale; fixed steps follow the resulting game
 * time. A component counts the steps, while the Time functions show the other values. The scale is
 * set after the Engine is made and before the frames it should affect.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct StepCounter : Component {
    int steps = 0;
    float deltaSeen = 0.0f;
    void OnFixedStep() override {
        ++steps;
        deltaSeen = Time::Delta();
    }
};

struct ScaleCase {
    float timeScale;
    int expectedSteps;  // in one real second of 120 frames
};
class FixedStepsPerSecond : public ::testing::TestWithParam<ScaleCase> {};
}  // namespace

TEST_P(FixedStepsPerSecond, FollowGameTime) {
    Engine engine;
    auto& counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    Time::SetTimeScale(GetParam().timeScale);
    // One real second passes, so the count is the scale divided by 0.02, rounded down: 1.25 gives
    // 62.5 and thus 62 steps, 0.05 gives 2.
    for (int frame = 0; frame < 120; ++frame) engine.RunFrame(1.0 / 120.0);
    EXPECT_EQ(counter.steps, GetParam().expectedSteps);
    if (counter.steps > 0) {
        EXPECT_FLOAT_EQ(counter.deltaSeen, 0.02f) << "a fixed step sees the fixed delta";
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepsPerSecond,
                         ::testing::Values(ScaleCase{1.0f, 50}, ScaleCase{1.25f, 62}, ScaleCase{0.05f, 2},
                                           ScaleCase{0.0f, 0}));

TEST(Time, GameDeltaIsClampedRealDeltaTimesScale) {
    Engine engine;
    Time::SetTimeScale(1.25f);
    engine.RunFrame(0.01);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.0125f);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.01f);
    Time::SetMaxDelta(0.1f);
    // The stall is cut to 0.1 and scaled to 0.125, so game time is 0.0125 + 0.125 = 0.1375, while
    // real time keeps the full 2.01.
    engine.RunFrame(2.0);  // a long stall
    EXPECT_FLOAT_EQ(Time::Delta(), 0.125f);
    EXPECT_DOUBLE_EQ(Time::RealTimeSinceStart(), 2.01);
    EXPECT_NEAR(Time::GameTime(), 0.1375, 1e-6);
    Time::SetTimeScale(0.0f);
    engine.RunFrame(0.01);
    EXPECT_EQ(Time::Delta(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 3u);
}

// A hold stops game time and fixed steps without touching the shared scale, so whatever
// set the scale meanwhile (a new scene's own pace) is in force once the hold ends.
TEST(Time, AHeldGameStandsStillAndKeepsItsScale) {
    Engine engine;
    auto& counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    Time::SetTimeScale(1.25f);
    Time::SetHeld(true);
    for (int frame = 0; frame < 60; ++frame) engine.RunFrame(1.0 / 120.0);
    EXPECT_EQ(Time::Delta(), 0.0f);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(counter.steps, 0);
    EXPECT_NEAR(Time::RealTimeSinceStart(), 0.5, 1e-9);
    // Set during the hold, this scale applies right after it: 0.01 × 0.5 = 0.005.
    Time::SetTimeScale(0.5f);
    Time::SetHeld(false);
    engine.RunFrame(0.01);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.005f);
}
