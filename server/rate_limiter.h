// Per-key token buckets for rate limits (per player or per address).
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

/// Thread-safe. Keys are forgotten when their bucket is full again, so memory stays bounded by the
/// number of recently active keys.
class RateLimiter {
public:
    explicit RateLimiter(bool on) : enabled(on) {}
    /// Called before the server serves.
    void SetEnabled(bool on) { enabled = on; }
    /// Takes one token from the bucket `key` that refills `perMinute` tokens a minute up to `burst`;
    /// false when it is empty.
    bool Allow(const std::string& key, double perMinute, double burst);
    /// Whether `Allow` would give a token now, without taking it (for limits on failures: check
    /// first, take only when the attempt fails).
    bool Peek(const std::string& key, double perMinute, double burst);

private:
    bool Take(const std::string& key, double perMinute, double burst, bool take);
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point at;
    };
    std::atomic<bool> enabled;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    std::chrono::steady_clock::time_point lastSweep{};
};

}  // namespace server
