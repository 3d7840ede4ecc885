#pragma once

#include "engine/core/Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Component;

// Book-keeping of one started task, shared by the coroutines it awaits.
struct TaskState {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Task::Handle root;
    std::coroutine_handle<> current;  // the innermost coroutine, resumed next
    WaitKind wait = WaitKind::Running;
    double wakeAt = 0.0;
    std::uint64_t suspendedAt = 0;  // frame or fixed-step count when it last suspended
    bool running = false;
    bool stopped = false;
};

// Runs frame tasks. A task runs at once to its first wait when started, and is resumed
// by the frame loop no earlier than the frame (or fixed step) after the one it waited in.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskHandle Start(Component* owner, Task task);
    void Stop(std::uint64_t id);
    void StopAllOf(const Component* owner);
    bool IsRunning(std::uint64_t id) const { return tasks_.count(id) != 0; }
    std::size_t count() const { return tasks_.size(); }
    // The component of every running task, in the order the tasks started.
    std::vector<const Component*> owners() const;

    // Frame loop entry points.
    void ResumeFixedStepWaiters(std::uint64_t fixedStepCount);
    void ResumeFrameWaiters(std::uint64_t frameCount, double gameTime, double realTime);

    // Called by the awaiters.
    void Suspend(TaskState& state, WaitKind kind, double seconds);

private:
    void Resume(TaskState& state);
    bool Due(const TaskState& state, std::uint64_t frameCount, double gameTime, double realTime) const;

    std::map<std::uint64_t, std::unique_ptr<TaskState>> tasks_;  // ordered by start
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
