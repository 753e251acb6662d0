// The monotonic clock the server's caches and limits read, which tests replace with one they step.
#pragma once

#include <atomic>
#include <chrono>

namespace server {

/// Thread-safe. `Steady()` is the real one.
class Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    using duration = std::chrono::steady_clock::duration;
    virtual ~Clock() = default;
    virtual time_point Now() const = 0;
    /// The process's steady clock.
    static const Clock& Steady();
};

/// A clock that stands still until `Advance` moves it, so a test steps across a time-out instead of
/// sleeping on both sides of it. Starts at the real clock's present.
class ManualClock final : public Clock {
public:
    time_point Now() const override { return time_point(time_point::duration(ticks.load())); }
    void Advance(std::chrono::steady_clock::duration by) { ticks.fetch_add(by.count()); }

private:
    std::atomic<time_point::rep> ticks{std::chrono::steady_clock::now().time_since_epoch().count()};
};

}  // namespace server
