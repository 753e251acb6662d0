// TrackingManager: analytics events, appended to a JSON-lines file and posted to the server when one is set.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

struct TrackedEvent {
    std::string name;
    std::string value;
    long long time = 0;  // milliseconds since 1970 UTC, from the services' wall clock
};

/// Static, main thread only. Events go to DataFolder()/"analytics.jsonl" (one {"name","value","time"} per
/// line), to the in-memory list that state dumps show, and, when SetServer gave a base, to
/// base + "analytics/events" as a one-element JSON array (failures are logged and dropped).
class TrackingManager {
public:
    static void SendEvent(std::string_view name, std::string_view value = {});
    static void TrackLevelEnd(int levelIndex, std::string_view name);
    static void TrackLevelStart(int levelIndex, std::string_view name);
    /// Events sent in this run, oldest first.
    static const std::vector<TrackedEvent>& Sent();
    static void SetServer(std::optional<std::string> baseURL, std::optional<std::string> token);
    /// The session's token, sent as "Social-Token" with every post so that the server records the
    /// player's plays; none while logged out.
    static void SetSocialToken(std::optional<std::string> token);
    static void Reset();
};

}  // namespace Corvane
