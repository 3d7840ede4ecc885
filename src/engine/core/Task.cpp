/*
 * Passes control between a task's nested coroutines and the scheduler, keeping the innermost one
 * in the shared TaskState as current so that the frame loop can resume it directly.
 */
#include "engine/core/Task.h"

#include "engine/core/Engine.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

void Task::WaitAwaiter::await_suspend(Handle waiting) const {
    TaskState& state = *waiting.promise().state;
    state.current = waiting;
    Engine::Current().tasks().Suspend(state, kind, seconds);
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) {
    Task::promise_type& promise = child.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    promise.state->current = child;
    return child;
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // A child hands control straight back to the task that awaited it.
    std::coroutine_handle<> parent = finished.promise().continuation;
    // A root task has no continuation, so control goes back to whoever resumed it.
    if (!parent) return std::noop_coroutine();
    finished.promise().state->current = parent;
    return parent;
}

}  // namespace engine
