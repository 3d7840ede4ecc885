/*
 * Tests coroutine tasks that a component starts and the engine resumes. StartTask runs a task up
 * to its first co_await; later frames or fixed steps resume it when its wait is over. The tasks
 * write to the Runner's log, often with the frame number, so the tests can tell exactly when they
 * continued. Stopping a task, or disabling, deactivating or destroying its owner, ends it before
 * its remaining waits.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
constexpr double kFrame = 0.01;

// Runs tasks on behalf of a test and records what they saw.
struct Runner : Component {
    std::vector<std::string> log;
    // Lets a running task stop itself, as it has no other access to its own handle.
    TaskHandle handle;
};

Task WaitGame(Runner& runner, double seconds) {
    runner.log.push_back("begin");
    co_await WaitSeconds{seconds};
    runner.log.push_back("game@" + std::to_string(Time::FrameCount()));
}

Task WaitReal(Runner& runner, double seconds) {
    co_await WaitRealSeconds{seconds};
    runner.log.push_back("real@" + std::to_string(Time::FrameCount()));
}

Task EveryFrame(Runner& runner, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        runner.log.push_back("frame@" + std::to_string(Time::FrameCount()));
    }
}

Task EveryFixedStep(Runner& runner, int steps) {
    for (int i = 0; i < steps; ++i) {
        co_await NextFixedStep{};
        runner.log.push_back("step");
    }
}

Task StopsItself(Runner& runner) {
    co_await NextFrame{};
    // Stopping does not cut the coroutine off here. It runs on to the next co_await and is not
    // resumed from there.
    runner.StopTask(runner.handle);
    runner.log.push_back("after stop");  // runs on to its next wait
    co_await NextFrame{};
    runner.log.push_back("never");
}

Task Child(Runner& runner) {
    runner.log.push_back("child begin");
    co_await NextFrame{};
    runner.log.push_back("child end");
}

Task Parent(Runner& runner) {
    co_await Child(runner);
    runner.log.push_back("parent after child");
}

struct TaskFixture : ::testing::Test {
    Engine engine;
    // Must stay below the engine member: members are initialised in declaration order, and the
    // object needs a live engine.
    Runner& runner = GameObject::Create("Runner")->AddComponent<Runner>();
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
};
}  // namespace

TEST_F(TaskFixture, RunsAtOnceToItsFirstWaitAndResumesOnGameTime) {
    Frames(1);  // frame 1
    // Started at game time 0.01, the wait of 0.05 ends at 0.06, which is frame 6.
    runner.StartTask(WaitGame(runner, 0.05));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin"}));
    Frames(5);  // frames 2..6: game time reaches 0.06 on frame 6
    EXPECT_EQ(runner.log.back(), "game@6");
}

TEST_F(TaskFixture, GameTimeWaitFollowsTheTimeScaleAndRealTimeWaitDoesNot) {
    // A frame now adds 0.0005 game seconds but still 0.01 real ones. After two frames the real
    // wait of 0.02 is over, while after three the game wait has covered only 0.0015.
    Time::SetTimeScale(0.05f);
    runner.StartTask(WaitGame(runner, 0.02));
    runner.StartTask(WaitReal(runner, 0.02));
    Frames(3);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin", "real@2"}));
    Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(runner.log.size(), 2u) << "time scale 0 holds game-time waits";
    Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_EQ(runner.log.back().rfind("game@", 0), 0u);
}

TEST_F(TaskFixture, NextFrameResumesOnTheFollowingFrameNotTheSameOne) {
    Frames(1);
    // Started between frames 1 and 2, the task first resumes in frame 2. The third frame adds
    // nothing because the loop has ended.
    runner.StartTask(EveryFrame(runner, 2));
    Frames(3);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"frame@2", "frame@3"}));
}

TEST_F(TaskFixture, NextFixedStepResumesOncePerStep) {
    runner.StartTask(EveryFixedStep(runner, 10));
    engine.RunFrame(0.06);  // three steps
    EXPECT_EQ(runner.log.size(), 3u);
    // With time stopped no fixed steps occur, so the remaining seven rounds stay waiting.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(runner.log.size(), 3u);
}

TEST_F(TaskFixture, StoppingTheRunningTaskLetsItReachItsNextWaitOnly) {
    // The handle is stored only after StartTask returns. That is early enough, because the task
    // waits for a frame before it reads it.
    runner.handle = runner.StartTask(StopsItself(runner));
    Frames(3);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(runner.IsRunning(runner.handle));
    EXPECT_EQ(engine.tasks().count(), 0u);
}

TEST_F(TaskFixture, StoppingAnotherTaskByHandle) {
    TaskHandle waiting = runner.StartTask(WaitGame(runner, 0.02));
    EXPECT_TRUE(runner.IsRunning(waiting));
    runner.StopTask(waiting);
    // StopTask also clears the handle it was given, so the second call below receives an empty
    // one.
    EXPECT_FALSE(waiting);
    Frames(10);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin"}));
    runner.StopTask(waiting);  // an empty handle is harmless
}

TEST_F(TaskFixture, TasksStopWhenTheirOwnerIsDisabledDeactivatedOrDestroyed) {
    runner.StartTask(EveryFrame(runner, 100));
    runner.SetEnabled(false);
    EXPECT_EQ(engine.tasks().count(), 0u);
    // Needed before the next StartTask, since a disabled component starts no task; the same goes
    // for the reactivation below.
    runner.SetEnabled(true);
    runner.StartTask(EveryFrame(runner, 100));
    runner.gameObject().SetActive(false);
    EXPECT_EQ(engine.tasks().count(), 0u);
    runner.gameObject().SetActive(true);
    runner.StartTask(EveryFrame(runner, 100));
    Destroy(&runner.gameObject());
    // Disabling and deactivating stop tasks at once, but destruction waits for the end of a frame.
    // The runner must not be used after this.
    Frames(1);
    EXPECT_EQ(engine.tasks().count(), 0u);
}

TEST_F(TaskFixture, AwaitingAChildTaskRunsItToItsEnd) {
    runner.StartTask(Parent(runner));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"child begin"}));
    Frames(2);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
    EXPECT_EQ(engine.tasks().count(), 0u);
}

TEST_F(TaskFixture, InactiveComponentStartsNoTask) {
    runner.SetEnabled(false);
    EXPECT_FALSE(runner.StartTask(EveryFrame(runner, 1)));
    EXPECT_EQ(engine.tasks().count(), 0u);
}
