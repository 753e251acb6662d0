// Token buckets with a periodic sweep of full buckets, and leases of shared buckets.
#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace server {

bool RateLimiter::Allow(const std::string& key, double perMinute, double burst) {
    return Take(key, perMinute, burst, true);
}

bool RateLimiter::Peek(const std::string& key, double perMinute, double burst) {
    return Take(key, perMinute, burst, false);
}

int RateLimiter::MaxLease(double burst) {
    return std::max(1, int(std::floor(burst / 10)));
}

bool RateLimiter::Take(const std::string& key, double perMinute, double burst, bool take) {
    if (!enabled) return true;
    if (shared) return take ? TakeLeased(key, perMinute, burst) : PeekLeased(key, perMinute, burst);
    auto now = clock.Now();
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

bool RateLimiter::TakeLeased(const std::string& key, double perMinute, double burst) {
    auto now = clock.Now();
    int want = 1;
    bool settle = false;
    {
        std::lock_guard lock(mutex);
        settle = now - lastSettle > std::chrono::seconds(1);
        Lease& lease = leases[key];
        if (now < lease.expires && lease.tokens > 0) {
            --lease.tokens;
            return true;
        }
        if (now < lease.emptyUntil) return false;
        // The size follows what the key spends here in a lease's time: spent while still valid,
        // twice as many; ran out just now with nothing left, as many; with some left, half as many;
        // idle for longer, one.
        if (now < lease.expires)
            want = std::min(MaxLease(burst), std::max(1, lease.size * 2));
        else if (now - lease.expires < LEASE_TIME)
            want = std::max(1, (lease.tokens > 0 || lease.leftover > 0) ? lease.size / 2 : lease.size);
    }
    if (settle) Settle();
    int granted = shared->Lease(key, perMinute, burst, want);
    if (granted <= 0) {
        // Empty: no token refills before one token's time (a lease's time at most), so a flood of
        // refused requests asks the shared bucket once per that time, not once each.
        auto refill =
            perMinute > 0
                ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(60.0 / perMinute))
                : Clock::duration(LEASE_TIME);
        std::lock_guard lock(mutex);
        leases[key].emptyUntil = now + std::min<Clock::duration>(refill, LEASE_TIME);
        return false;
    }
    std::vector<UnspentTokens> unspent;
    {
        std::lock_guard lock(mutex);
        Lease& lease = leases[key];
        // Another request of the same key may have leased meanwhile: what it left is kept too.
        if (now >= lease.expires && lease.tokens > 0) unspent.push_back({key, lease.tokens, lease.burst});
        if (now >= lease.expires) lease.tokens = 0;
        lease.tokens += granted - 1;
        lease.leftover = 0;
        lease.size = want;
        lease.burst = burst;
        lease.expires = now + LEASE_TIME;
    }
    if (!unspent.empty()) GiveBack(unspent);
    return true;
}

bool RateLimiter::PeekLeased(const std::string& key, double perMinute, double burst) {
    {
        std::lock_guard lock(mutex);
        auto found = leases.find(key);
        auto now = clock.Now();
        if (found != leases.end() && now < found->second.expires && found->second.tokens > 0) return true;
        if (found != leases.end() && now < found->second.emptyUntil) return false;
    }
    return shared->HasToken(key, perMinute, burst);
}

void RateLimiter::CollectExpired(Clock::time_point now, bool everything,
                                 std::vector<UnspentTokens>& unspent) {
    for (auto it = leases.begin(); it != leases.end();) {
        Lease& lease = it->second;
        if (!everything && now < lease.expires) {
            ++it;
            continue;
        }
        if (lease.tokens > 0) unspent.push_back({it->first, lease.tokens, lease.burst});
        lease.leftover = std::max(lease.leftover, lease.tokens);
        lease.tokens = 0;
        // Kept a while after it ran out, so a key that comes back soon still counts as busy.
        if (everything || (now - lease.expires > LEASE_TIME && now >= lease.emptyUntil))
            it = leases.erase(it);
        else
            ++it;
    }
}

void RateLimiter::Settle(bool everything) {
    if (!shared) return;
    std::vector<UnspentTokens> unspent;
    {
        std::lock_guard lock(mutex);
        auto now = clock.Now();
        lastSettle = now;
        CollectExpired(now, everything, unspent);
    }
    if (unspent.empty()) return;
    // In key order, the order every writer of these rows takes their locks in.
    std::sort(unspent.begin(), unspent.end(),
              [](const UnspentTokens& a, const UnspentTokens& b) { return a.key < b.key; });
    GiveBack(unspent);
}

void RateLimiter::GiveBack(const std::vector<UnspentTokens>& unspent) {
    try {
        shared->Return(unspent);
    } catch (const std::exception&) {
        // The database is away: the tokens stay taken, which only refuses early, and refill.
    }
}

}  // namespace server
