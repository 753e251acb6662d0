// Token buckets with a periodic sweep of full buckets.
#include "server/rate_limiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& key, double perMinute, double burst) {
    return Take(key, perMinute, burst, true);
}

bool RateLimiter::Peek(const std::string& key, double perMinute, double burst) {
    return Take(key, perMinute, burst, false);
}

void RateLimiter::Refund(const std::string& key, double perMinute, double burst) {
    if (!enabled) return;
    if (shared) {
        if (sharedRefund) sharedRefund(key, burst);
        return;
    }
    std::lock_guard lock(mutex);
    auto it = buckets.find(key);
    if (it == buckets.end()) return;  // swept: it is full again
    auto now = std::chrono::steady_clock::now();
    double minutes = std::chrono::duration<double>(now - it->second.at).count() / 60.0;
    it->second.tokens = std::min(burst, it->second.tokens + minutes * perMinute + 1.0);
    it->second.at = now;
}

bool RateLimiter::Take(const std::string& key, double perMinute, double burst, bool take) {
    if (!enabled) return true;
    if (shared) return shared(key, perMinute, burst, take);
    auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex);
    if (now - lastSweep > std::chrono::minutes(1)) {
        // Buckets untouched for ten minutes have refilled for any limit we use.
        std::erase_if(buckets,
                      [&](const auto& item) { return now - item.second.at > std::chrono::minutes(10); });
        lastSweep = now;
    }
    auto [it, inserted] = buckets.try_emplace(key, Bucket{burst, now});
    Bucket& bucket = it->second;
    if (!inserted) {
        double minutes = std::chrono::duration<double>(now - bucket.at).count() / 60.0;
        bucket.tokens = std::min(burst, bucket.tokens + minutes * perMinute);
        bucket.at = now;
    }
    if (bucket.tokens < 1.0) return false;
    if (take) bucket.tokens -= 1.0;
    return true;
}

}  // namespace server
