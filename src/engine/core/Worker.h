#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace engine {

// One background thread that runs jobs in the order they were posted, for work too slow
// for a frame (synthesising sounds and music). A job takes everything it needs by value
// and hands its result over through something thread-safe it was given; it never touches
// the scene. Going away stops the worker: queued jobs are dropped and the running one is
// asked to stop through its token, so a long job should look at it now and then.
class Worker {
public:
    using Job = std::function<void(std::stop_token)>;

    Worker() = default;
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(Job job);  // starts the thread on first use
    // Blocks until every job posted so far has run (benchmarks, tests).
    void WaitUntilIdle();

private:
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    std::jthread thread_;  // last: stops and joins before the queue goes
};

}  // namespace engine
