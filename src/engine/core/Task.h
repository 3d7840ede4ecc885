#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a frame task can wait for: `co_await WaitSeconds{1.5}` and so on.
struct WaitSeconds { double seconds; };      // game time (follows the time scale)
struct WaitRealSeconds { double seconds; };  // real time
struct NextFrame {};
struct NextFixedStep {};

enum class WaitKind { Running, Frame, GameTime, RealTime, FixedStep };

struct TaskState;

// A frame task: a coroutine that the frame loop resumes. Start one with
// Component::StartTask; a task may `co_await` another task to run it to its end.
class Task {
public:
    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept { return FinalAwaiter{}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        auto await_transform(WaitSeconds wait) { return WaitAwaiter{WaitKind::GameTime, wait.seconds}; }
        auto await_transform(WaitRealSeconds wait) { return WaitAwaiter{WaitKind::RealTime, wait.seconds}; }
        auto await_transform(NextFrame) { return WaitAwaiter{WaitKind::Frame, 0.0}; }
        auto await_transform(NextFixedStep) { return WaitAwaiter{WaitKind::FixedStep, 0.0}; }
        auto await_transform(Task&& child) { return ChildAwaiter(child.Release()); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    struct WaitAwaiter {
        WaitKind kind;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle waiting) const;
        void await_resume() const noexcept {}
    };

    // Owns the awaited child's frame for as long as the parent waits on it.
    struct ChildAwaiter {
        explicit ChildAwaiter(Handle handle) : child(handle) {}
        ChildAwaiter(ChildAwaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
        ChildAwaiter& operator=(ChildAwaiter&&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() const noexcept {}

        Handle child;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    Handle handle_;
};

// Names a started task. Zero means none.
struct TaskHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
