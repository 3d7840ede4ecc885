/*
 * Runs posted jobs one at a time on one thread; a single mutex guards the queue and the busy flag
 * and is released while a job runs.
 */
#include "engine/core/Worker.h"

namespace engine {

Worker::~Worker() {
    {
        // Run's wait still returns true after a stop request while jobs remain, so the queue is
        // emptied first.
        std::lock_guard lock(mutex_);
        jobs_.clear();
    }
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void Worker::Post(Job job) {
    std::lock_guard lock(mutex_);
    const bool wasEmpty = jobs_.empty();  // otherwise the thread is busy and comes back for it
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    if (wasEmpty) wake_.notify_one();
}

void Worker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void Worker::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Keeps WaitUntilIdle blocked when the last job has left the queue but not finished.
        busy_ = true;
        lock.unlock();
        job(stop);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
