// The task scheduler: parking lists per kind of wait, resumed in parking order by the frame loop.
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Start runs a task to its first wait, which parks it in one of several lists; RunTaskPhase and
// RunEndOfFramePhase take out the due entries and resume them. The tasks list owns the top-level
// coroutines, while parked entries hold weak references, so a dropped task cannot be resumed.
// Tasks woken by other tasks or events go through the ready list, which both phases drain. Ended
// tasks stay in the list until Sweep frees them.
Scheduler* current = nullptr;
// Frame times are sums of fixed steps; a wait that ends exactly on a frame must not miss it by rounding.
constexpr double TIME_SLACK = 1e-7;
}  // namespace

Scheduler::Scheduler() {
    current = this;
}

Scheduler::~Scheduler() {
    Clear();
    if (current == this) current = nullptr;
}

Scheduler* Scheduler::Current() {
    return current;
}

TaskHandle Scheduler::Start(Task task, Object* owner) {
    auto state = std::move(task.state);
    // An empty or already started task yields an empty handle, which reports itself done.
    if (!state || state->started) return TaskHandle();
    state->started = true;
    state->hasOwner = owner != nullptr;
    state->owner = Handle<Object>(owner);
    tasks.push_back(state);
    TaskHandle handle(state);
    state->handle.resume();
    return handle;
}

void Scheduler::CancelOwnedBy(const Object* owner) {
    for (auto& t : tasks) {
        // Cancelling flags the task and queues its awaiters without resuming them, so the tasks
        // list does not change during the loop.
        if (t->hasOwner && t->owner.Get() == owner) TaskHandle(t).Cancel();
    }
}

size_t Scheduler::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->done && t->MayResume(); }));
}

void Scheduler::ParkNextFrame(std::weak_ptr<detail::TaskState> state, WaitHandle handle) {
    // The stamp keeps a task that parks during this frame from being due before the next one.
    nextFrame.push_back({std::move(state), handle, Time::FrameCount()});
}

void Scheduler::ParkEndOfFrame(std::weak_ptr<detail::TaskState> state, WaitHandle handle) {
    endOfFrame.push_back({std::move(state), handle});
}

void Scheduler::ParkTimed(std::weak_ptr<detail::TaskState> state, WaitHandle handle, double seconds,
                          bool realTime) {
    double now = realTime ? Time::RealtimeSinceStartupD() : Time::TimeSinceStartD();
    Entry e{std::move(state), handle};
    // A wait of 0.5 s parked at time 2.0 gets target 2.5 on the chosen clock.
    e.target = now + seconds;
    e.realTime = realTime;
    timed.push_back(std::move(e));
}

void Scheduler::ParkUntil(std::weak_ptr<detail::TaskState> state, WaitHandle handle,
                          std::function<bool()> condition) {
    Entry e{std::move(state), handle};
    e.condition = std::move(condition);
    until.push_back(std::move(e));
}

void Scheduler::MakeReady(std::weak_ptr<detail::TaskState> state, WaitHandle handle) {
    ready.push_back({std::move(state), handle});
}

void Scheduler::Resume(const Entry& entry) {
    // The lock keeps the coroutine's state alive while it runs, even if the tasks list drops it
    // meanwhile.
    auto state = entry.state.lock();
    if (!state || !state->MayResume()) return;
    entry.handle.resume();
}

void Scheduler::DrainReady() {
    // Tasks woken while draining (a task that ends wakes its awaiters) run in the same phase.
    for (size_t i = 0; i < ready.size(); ++i) {
        // A copy and an index are needed because a resumed task may append to ready and reallocate
        // it.
        Entry e = ready[i];
        Resume(e);
    }
    ready.clear();
}

void Scheduler::RunTaskPhase() {
    std::vector<Entry> due;
    auto take = [&due](std::vector<Entry>& list, auto isDue) {
        // Entries to keep move to the front and due ones to the back, both still in parking order.
        auto keep =
            std::stable_partition(list.begin(), list.end(), [&](const Entry& e) { return !isDue(e); });
        std::move(keep, list.end(), std::back_inserter(due));
        list.erase(keep, list.end());
    };
    const uint64_t frame = Time::FrameCount();
    take(nextFrame, [frame](const Entry& e) { return e.frame < frame; });
    const double now = Time::TimeSinceStartD(), real = Time::RealtimeSinceStartupD();
    take(timed, [&](const Entry& e) { return (e.realTime ? real : now) + TIME_SLACK >= e.target; });
    take(until, [](const Entry& e) {
        auto s = e.state.lock();
        // A dead task's condition may refer to destroyed data, so the entry is taken without
        // calling it and Resume discards it.
        return !s || !s->MayResume() || e.condition();
    });
    for (auto& e : due)
        ready.push_back(std::move(e));
    DrainReady();
}

void Scheduler::RunEndOfFramePhase() {
    std::vector<Entry> due;
    // After the swap, a task that parks here again waits for the next end-of-frame phase.
    due.swap(endOfFrame);
    for (auto& e : due)
        Resume(e);
    DrainReady();
}

void Scheduler::Sweep() {
    // Tasks go first: freeing them expires the weak references that the following lines look for.
    std::erase_if(tasks, [](const auto& t) { return t->done || !t->MayResume(); });
    auto expired = [](const Entry& e) { return e.state.expired(); };
    std::erase_if(nextFrame, expired);
    std::erase_if(endOfFrame, expired);
    std::erase_if(timed, expired);
    std::erase_if(until, expired);
}

void Scheduler::Clear() {
    nextFrame.clear();
    endOfFrame.clear();
    timed.clear();
    until.clear();
    ready.clear();
    // Destroying a task can destroy child tasks held in its frame; move the list out first.
    auto dropped = std::move(tasks);
    tasks.clear();
    dropped.clear();
}

}  // namespace engine
