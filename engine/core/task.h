// Coroutine tasks owned by objects: wait a frame, to the end of the frame, for seconds, for a condition or
// for another task, resumed by the frame loop on the main thread.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Object;

namespace detail {
struct TaskState;
}

/// A coroutine run by the engine's scheduler. Write one as a function returning Task that uses co_await on
/// the waits below; start it with Component::StartTask (owned by that component) or Scheduler::Start.
/// `co_await OtherTask()` runs the other task inside this one and resumes when it finishes. A Task object
/// owns its coroutine: dropping a Task that was never started destroys it unrun. Main thread only.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState> state) : state(std::move(state)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    bool IsValid() const { return state != nullptr; }

    struct ChildAwaiter {
        std::shared_ptr<detail::TaskState> child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{std::move(state)}; }

    std::shared_ptr<detail::TaskState> state;
};

struct Task::promise_type {
    detail::TaskState* state = nullptr;

    Task get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

/// A weak view of a started task: ask whether it finished, cancel it, or co_await its end.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<detail::TaskState> state) : state(std::move(state)) {}

    /// True once the task returned, was cancelled or ended with its owner (or was never started).
    bool IsDone() const;
    /// Ends the task without resuming it again. Safe from inside the task itself (it ends at its next wait).
    void Cancel();

    struct Awaiter {
        std::weak_ptr<detail::TaskState> target;
        bool await_ready() const noexcept;
        void await_suspend(Task::Handle waiter) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    std::weak_ptr<detail::TaskState> state;
};

/// Resumes at the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiter) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame, after the late updates and before rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiter) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes at the first task phase whose scaled time is at least `seconds` later; halted by time scale 0.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiter) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of real time, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiter) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes at the first task phase where `condition` holds; does not wait when it already holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Task::Handle waiter) noexcept;
    void await_resume() const noexcept {}
};

namespace detail {

/// A list of tasks parked until something happens (a task ends, a scene finishes loading).
class WaitList {
public:
    void Add(Task::Handle waiter);
    /// Moves every parked task to the scheduler's ready queue.
    void WakeAll();
    bool Empty() const { return waiters.empty(); }

private:
    struct Entry {
        std::weak_ptr<TaskState> state;
        std::coroutine_handle<> handle;
    };
    std::vector<Entry> waiters;
};

struct TaskState : std::enable_shared_from_this<TaskState> {
    Task::Handle handle;
    TaskState* root = this;  // the top-level task this one runs inside
    Handle<Object> owner;
    bool hasOwner = false;
    bool started = false;
    bool done = false;
    bool cancelled = false;
    std::coroutine_handle<> continuation;  // the parent awaiting this task as a child
    WaitList awaiters;                     // tasks awaiting this one through a TaskHandle

    ~TaskState();
    /// Whether the task may still be resumed: not cancelled and its owner (if any) still exists.
    bool MayResume() const;
};

}  // namespace detail

}  // namespace engine
