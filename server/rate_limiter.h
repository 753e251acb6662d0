// Per-key token buckets for rate limits (per player or per address).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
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
    /// Buckets kept elsewhere (the database, so several servers share them): `Allow` and `Peek` ask
    /// this with take true and false instead of the buckets here. Called before the server serves.
    using Shared = std::function<bool(const std::string& key, double perMinute, double burst, bool take)>;
    void SetShared(Shared buckets) { shared = std::move(buckets); }
    /// Gives a token back to a shared bucket (for `Refund`), capped at `burst`. Called before serving.
    using SharedRefund = std::function<void(const std::string& key, double burst)>;
    void SetSharedRefund(SharedRefund refund) { sharedRefund = std::move(refund); }
    /// Takes one token from the bucket `key` that refills `perMinute` tokens a minute up to `burst`;
    /// false when it is empty.
    bool Allow(const std::string& key, double perMinute, double burst);
    /// Whether `Allow` would give a token now, without taking it (for limits on failures: check
    /// first, take only when the attempt fails).
    bool Peek(const std::string& key, double perMinute, double burst);
    /// Gives back a token that `Allow` took (an attempt reserved before it ran that turned out not to
    /// count, such as a log-in with the right password); never above `burst`.
    void Refund(const std::string& key, double perMinute, double burst);

private:
    bool Take(const std::string& key, double perMinute, double burst, bool take);
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point at;
    };
    std::atomic<bool> enabled;
    Shared shared;
    SharedRefund sharedRefund;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    std::chrono::steady_clock::time_point lastSweep{};
};

}  // namespace server
