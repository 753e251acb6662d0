// WallClock: the date and time the services read; `--now` fixes where it starts.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace Corvane {

/// Static, main thread only. Without a start it is the system clock. With one (SetStart) it reads that
/// instant plus the engine's real time since start-up, so headless runs see the same dates every run.
class WallClock {
public:
    static std::chrono::system_clock::time_point Now();
    /// Also makes the engine log stamp its lines with this clock; ClearStart gives the log the system clock.
    static void SetStart(std::chrono::system_clock::time_point start);
    static void ClearStart();
    /// Reads "2026-12-23T15:50:00Z", "2026-12-23T15:50:00", "2026-12-23T15:50:00+01:00" (seconds and the
    /// zone optional; no zone means UTC) or a bare date "2026-12-23" (midnight UTC).
    static std::optional<std::chrono::system_clock::time_point> ParseIso8601(std::string_view text);
};

}  // namespace Corvane
