// Real-time clocks: the steady system clock for windowed runs and a manual clock for repeatable headless
// runs.
#pragma once

#include <chrono>

namespace engine {

/// Real seconds since the clock was made. Main thread only.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SteadyClock : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

/// Advances only when told: headless runs step it by the frame time so that every run is the same.
class ManualClock : public Clock {
public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }
    void Set(double seconds) { now = seconds; }

private:
    double now = 0;
};

}  // namespace engine
