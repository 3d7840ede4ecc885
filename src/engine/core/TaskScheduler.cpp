/*
 * Keeps started tasks in a map by id and resumes them once their wait is over. Start runs a task
 * to its first wait; the awaiters then call Suspend to record what it waits for, and the frame
 * loop's two entry points test that record and pass due tasks to Resume. A task may start or stop
 * others while it runs, so both collect ids first and look each one up again before resuming it.
 */
#include "engine/core/TaskScheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <vector>

namespace engine {

TaskScheduler::~TaskScheduler() {
    // Destroying the root also frees a child it waits on, because the ChildAwaiter in its frame
    // destroys the child in turn.
    for (auto& [id, state] : tasks_) state->root.destroy();
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
    Task::Handle root = task.Release();
    if (!root) return {};
    auto state = std::make_unique<TaskState>();
    state->id = nextId_++;
    state->owner = owner;
    state->root = root;
    state->current = root;
    // Must be linked before the first resume, since the awaiters reach the state through the
    // promise.
    root.promise().state = state.get();
    TaskState& ref = *state;
    tasks_.emplace(ref.id, std::move(state));
    const TaskHandle handle{ref.id};
    Resume(ref);  // runs at once to its first wait
    // A task that ended without waiting has already been erased by Resume, so its caller gets the
    // zero handle.
    return IsRunning(handle.id) ? handle : TaskHandle{};
}

void TaskScheduler::Stop(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    if (it->second->running) {
        // Stopping the task that is running: it is freed once it gives control back.
        it->second->stopped = true;
        return;
    }
    it->second->root.destroy();
    tasks_.erase(it);
}

std::vector<const Component*> TaskScheduler::owners() const {
    std::vector<const Component*> found;
    found.reserve(tasks_.size());
    for (const auto& [id, state] : tasks_) found.push_back(state->owner);
    return found;
}

void TaskScheduler::StopAllOf(const Component* owner) {
    // Stop erases from the map, so the ids are gathered before the first call.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, state] : tasks_)
        if (state->owner == owner) ids.push_back(id);
    for (std::uint64_t id : ids) Stop(id);
}

void TaskScheduler::Suspend(TaskState& state, WaitKind kind, double seconds) {
    const Engine::TimeState& time = Engine::Current().timeState();
    state.wait = kind;
    switch (kind) {
        // With game time at 10.0, a wait of 1.5 seconds wakes at 11.5.
        case WaitKind::GameTime: state.wakeAt = time.gameTime + seconds; break;
        case WaitKind::RealTime: state.wakeAt = time.realTime + seconds; break;
        default: state.wakeAt = 0.0; break;
    }
    // Fixed-step waits are stamped with the step count and the others with the frame count, so
    // suspendedAt must be compared with the matching counter.
    state.suspendedAt = kind == WaitKind::FixedStep ? time.fixedStepCount : time.frameCount;
}

void TaskScheduler::Resume(TaskState& state) {
    const std::uint64_t id = state.id;
    state.running = true;
    state.wait = WaitKind::Running;
    state.current.resume();
    // The task may have been stopped (or its owner destroyed) while it ran.
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    TaskState& after = *it->second;
    after.running = false;
    if (after.stopped || after.root.done()) {
        after.root.destroy();
        tasks_.erase(it);
    }
}

bool TaskScheduler::Due(const TaskState& state, std::uint64_t frameCount, double gameTime,
                        double realTime) const {
    // A task that suspended in frame 7 is due in frame 8 at the earliest, even after a wait of
    // zero seconds.
    if (state.running || state.stopped || frameCount <= state.suspendedAt) return false;
    switch (state.wait) {
        case WaitKind::Frame: return true;
        case WaitKind::GameTime: return gameTime + kTimeTolerance >= state.wakeAt;
        case WaitKind::RealTime: return realTime + kTimeTolerance >= state.wakeAt;
        default: return false;
    }
}

void TaskScheduler::ResumeFixedStepWaiters(std::uint64_t fixedStepCount) {
    std::vector<std::uint64_t> due;
    for (const auto& [id, state] : tasks_)
        if (state->wait == WaitKind::FixedStep && !state->running && fixedStepCount > state->suspendedAt)
            due.push_back(id);
    for (std::uint64_t id : due) {
        auto it = tasks_.find(id);
        if (it != tasks_.end() && it->second->wait == WaitKind::FixedStep) Resume(*it->second);
    }
}

void TaskScheduler::ResumeFrameWaiters(std::uint64_t frameCount, double gameTime, double realTime) {
    std::vector<std::uint64_t> due;
    for (const auto& [id, state] : tasks_)
        if (Due(*state, frameCount, gameTime, realTime)) due.push_back(id);
    for (std::uint64_t id : due) {
        auto it = tasks_.find(id);
        // An earlier task may have stopped this one, or it may already have moved on.
        if (it != tasks_.end() && Due(*it->second, frameCount, gameTime, realTime)) Resume(*it->second);
    }
}

}  // namespace engine
