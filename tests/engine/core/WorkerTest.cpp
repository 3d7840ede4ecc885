#include "engine/core/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

using engine::Worker;

TEST(Worker, RunsJobsInTheOrderTheyWerePostedOffTheCallingThread) {
    Worker worker;
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 5; ++i)
        worker.Post([&, i](std::stop_token) {
            std::lock_guard lock(mutex);
            ran.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    worker.WaitUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    for (std::thread::id thread : threads) EXPECT_NE(thread, std::this_thread::get_id());
    worker.Post([&](std::stop_token) { ran.push_back(5); });  // idle workers take new work
    worker.WaitUntilIdle();
    EXPECT_EQ(ran.back(), 5);
}

// Going away asks the running job to stop and drops the ones still queued, so a quitting
// game does not wait for music nobody will hear.
TEST(Worker, GoingAwayStopsTheRunningJobAndDropsTheQueue) {
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    std::atomic<bool> queuedRan = false;
    auto worker = std::make_unique<Worker>();
    worker->Post([&](std::stop_token stop) {
        started = true;
        started.notify_all();
        while (!stop.stop_requested()) std::this_thread::yield();
        stopped = true;
    });
    worker->Post([&](std::stop_token) { queuedRan = true; });
    started.wait(false);
    worker.reset();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(queuedRan);
}
