// Runs coroutine tasks: keeps the started ones and resumes parked ones at their phase of the frame.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/task.h"

namespace engine {

/// Owned by the Engine; the waits of task.h park their task here. Resumption order is the order of parking,
/// so runs are repeatable. Main thread only.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    /// The scheduler of the running engine (nullptr outside one).
    static Scheduler* Current();

    /// Runs `task` at once until its first wait. With an owner the task ends, unresumed, when the owner is
    /// destroyed.
    TaskHandle Start(Task task, Object* owner = nullptr);
    /// Cancels every top-level task owned by `owner`.
    void CancelOwnedBy(const Object* owner);
    /// Number of started tasks that have not ended.
    size_t ActiveCount() const;

    using WaitHandle = std::coroutine_handle<>;
    void ParkNextFrame(std::weak_ptr<detail::TaskState> state, WaitHandle handle);
    void ParkEndOfFrame(std::weak_ptr<detail::TaskState> state, WaitHandle handle);
    void ParkTimed(std::weak_ptr<detail::TaskState> state, WaitHandle handle, double seconds, bool realTime);
    void ParkUntil(std::weak_ptr<detail::TaskState> state, WaitHandle handle,
                   std::function<bool()> condition);
    /// Resumes the task in the current or next task phase.
    void MakeReady(std::weak_ptr<detail::TaskState> state, WaitHandle handle);

    /// The frame loop's task phase: resumes next-frame, timed, condition and ready tasks.
    void RunTaskPhase();
    /// The frame loop's end-of-frame phase.
    void RunEndOfFramePhase();
    /// Drops tasks that finished, were cancelled or lost their owner.
    void Sweep();
    /// Destroys every task without resuming it (engine shutdown).
    void Clear();

private:
    struct Entry {
        std::weak_ptr<detail::TaskState> state;
        WaitHandle handle;
        uint64_t frame = 0;
        double target = 0;
        bool realTime = false;
        std::function<bool()> condition;
    };
    void Resume(const Entry& entry);
    void DrainReady();

    std::vector<std::shared_ptr<detail::TaskState>> tasks;
    std::vector<Entry> nextFrame, endOfFrame, timed, until, ready;
};

}  // namespace engine
