// Coroutine plumbing of tasks: creation, child tasks, completion and the waits' parking.
#include "engine/core/task.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scheduler.h"

namespace engine {

namespace {
// Each task has a TaskState that owns its coroutine frame; a wait gives the scheduler a weak
// reference to that state plus the handle to resume. A child awaited directly starts at once and
// passes control straight back to its parent when it ends, while tasks awaiting a TaskHandle are
// queued through a WaitList. MayResume is the shared test for cancellation and a lost owner.
std::weak_ptr<detail::TaskState> StateOf(Task::Handle h) {
    return h.promise().state->weak_from_this();
}

Scheduler& CurrentScheduler(const char* wait) {
    Scheduler* s = Scheduler::Current();
    if (!s) Log::Error("Task", std::string("a task waited (") + wait + ") with no engine running");
    return *s;
}
}  // namespace

Task Task::promise_type::get_return_object() {
    auto created = std::make_shared<detail::TaskState>();
    created->handle = Handle::from_promise(*this);
    // The promise keeps a bare pointer: the state owns the frame the promise lives in, so a shared
    // pointer would form a cycle.
    state = created.get();
    return Task(std::move(created));
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    detail::TaskState* s = self.promise().state;
    s->done = true;
    s->awaiters.WakeAll();
    // Returning the parent resumes it straight away; the no-op handle gives control back to
    // whoever resumed this task.
    if (s->continuation) return s->continuation;
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown to find its type. The exception stops here, so the task goes on to its final
        // suspend and its parent carries on.
        throw;
    } catch (const std::exception& e) {
        Log::Error("Task", std::string("a task ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("Task", "a task ended with an unknown exception");
    }
}

bool Task::ChildAwaiter::await_ready() const noexcept {
    return !child || child->started;  // a missing or already started task cannot be run again
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
    detail::TaskState* p = parent.promise().state;
    // Sharing the root lets one cancel or a lost owner stop the whole chain of children.
    child->root = p->root;
    child->owner = p->owner;
    child->hasOwner = p->hasOwner;
    child->started = true;
    child->continuation = parent;
    return child->handle;
}

detail::TaskState::~TaskState() {
    if (handle) handle.destroy();
}

bool detail::TaskState::MayResume() const {
    const TaskState* top = root;
    if (top->cancelled || cancelled) return false;
    // hasOwner tells a task started without an owner from one whose owner is gone.
    return !top->hasOwner || static_cast<bool>(top->owner);
}

bool TaskHandle::IsDone() const {
    auto s = state.lock();
    return !s || s->done || !s->MayResume();
}

void TaskHandle::Cancel() {
    if (auto s = state.lock()) {
        s->cancelled = true;
        // A cancelled task may not reach its final suspend, so its awaiters are woken here.
        s->awaiters.WakeAll();
    }
}

bool TaskHandle::Awaiter::await_ready() const noexcept {
    auto s = target.lock();
    return !s || s->done || !s->MayResume();
}

void TaskHandle::Awaiter::await_suspend(Task::Handle waiter) noexcept {
    if (auto s = target.lock()) s->awaiters.Add(waiter);
}

void NextFrame::await_suspend(Task::Handle waiter) noexcept {
    CurrentScheduler("next frame").ParkNextFrame(StateOf(waiter), waiter);
}

void EndOfFrame::await_suspend(Task::Handle waiter) noexcept {
    CurrentScheduler("end of frame").ParkEndOfFrame(StateOf(waiter), waiter);
}

void WaitSeconds::await_suspend(Task::Handle waiter) noexcept {
    CurrentScheduler("seconds").ParkTimed(StateOf(waiter), waiter, seconds, false);
}

void WaitRealSeconds::await_suspend(Task::Handle waiter) noexcept {
    CurrentScheduler("real seconds").ParkTimed(StateOf(waiter), waiter, seconds, true);
}

void WaitUntil::await_suspend(Task::Handle waiter) noexcept {
    CurrentScheduler("until").ParkUntil(StateOf(waiter), waiter, std::move(condition));
}

void detail::WaitList::Add(Task::Handle waiter) {
    waiters.push_back({StateOf(waiter), waiter});
}

void detail::WaitList::WakeAll() {
    std::vector<Entry> woken;
    // Emptying the list first means a later WakeAll does not queue the same waiters again.
    woken.swap(waiters);
    Scheduler* s = Scheduler::Current();
    if (!s) return;
    for (auto& e : woken)
        s->MakeReady(std::move(e.state), e.handle);
}

}  // namespace engine
