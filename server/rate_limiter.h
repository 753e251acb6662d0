// Per-key token buckets for rate limits (per player or per address), kept here or shared.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/clock.h"

namespace server {

/// Tokens of a shared bucket that a server took and did not spend, to give back.
struct UnspentTokens {
    std::string key;
    int count = 0;
    double burst = 0;
};

/// Buckets kept elsewhere (the database), so that every server on it shares each limit. Thread-safe.
class SharedBuckets {
public:
    virtual ~SharedBuckets() = default;
    /// Takes up to `want` tokens at once from `key`'s bucket (refilling `perMinute`, up to `burst`),
    /// and returns how many it took: at least 1 unless the bucket is empty.
    virtual int Lease(const std::string& key, double perMinute, double burst, int want) = 0;
    /// Whether the bucket holds a token now, without taking it.
    virtual bool HasToken(const std::string& key, double perMinute, double burst) = 0;
    /// Puts tokens back (never above a bucket's burst).
    virtual void Return(const std::vector<UnspentTokens>& unspent) = 0;
};

/// Thread-safe. Keys are forgotten when their bucket is full again, so memory stays bounded by the
/// number of recently active keys.
///
/// With shared buckets, a server does not reach the database for every request: it takes a lease
/// of tokens from the shared bucket and spends it here. A key's first lease is one token; a key
/// whose lease ran out while still valid gets twice as many the next time, up to `MaxLease(burst)`
/// (a tenth of the burst, at least 1); one that comes back soon after its lease ended gets as many
/// again, or half as many when some were left. A lease is valid for `LEASE_TIME`; what is left of
/// it then is given back in one batch with the others (`Settle`, about once a second). Tokens are taken from
/// the shared bucket before they are spent, so servers together never allow more than one bucket
/// would: the overshoot is zero. The price is the other way: a player can be refused while other
/// servers still hold tokens leased for them, at most `MaxLease(burst)` per other server, for at
/// most `LEASE_TIME` plus one second; and a key found empty is refused here, without asking again,
/// for one token's refill time (at most `LEASE_TIME`).
class RateLimiter {
public:
    explicit RateLimiter(bool on, const Clock& clock = Clock::Steady()) : enabled(on), clock(clock) {}
    /// Called before the server serves.
    void SetEnabled(bool on) { enabled = on; }
    /// Spends from leases of `buckets` instead of buckets here (null: back to these). Called before
    /// the server serves; `buckets` outlives this.
    void SetShared(SharedBuckets* buckets) { shared = buckets; }
    /// Takes one token from the bucket `key` that refills `perMinute` tokens a minute up to `burst`;
    /// false when it is empty.
    bool Allow(const std::string& key, double perMinute, double burst);
    /// Whether `Allow` would give a token now, without taking it (for limits on failures: check
    /// first, take only when the attempt fails).
    bool Peek(const std::string& key, double perMinute, double burst);
    /// With shared buckets: gives back what is left of leases that ran out (of every lease, when
    /// `everything`: at shutdown), and forgets idle keys. `Allow` calls it about once a second; a
    /// server's background thread may call it more often.
    void Settle(bool everything = false);

    static constexpr std::chrono::milliseconds LEASE_TIME{5000};
    static int MaxLease(double burst);

private:
    bool Take(const std::string& key, double perMinute, double burst, bool take);
    bool TakeLeased(const std::string& key, double perMinute, double burst);
    bool PeekLeased(const std::string& key, double perMinute, double burst);
    /// Moves the leftovers of leases that ran out into `unspent`; under `mutex`.
    void CollectExpired(Clock::time_point now, bool everything, std::vector<UnspentTokens>& unspent);
    void GiveBack(const std::vector<UnspentTokens>& unspent);

    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    struct Lease {
        int tokens = 0;
        int size = 0;      ///< tokens the last lease asked for
        int leftover = 0;  ///< what the last lease had left when it ran out
        double burst = 0;
        Clock::time_point expires{};
        Clock::time_point emptyUntil{};  ///< found empty: refused here until then
    };
    std::atomic<bool> enabled;
    const Clock& clock;
    SharedBuckets* shared = nullptr;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    std::unordered_map<std::string, Lease> leases;
    Clock::time_point lastSweep{};
    Clock::time_point lastSettle{};
};

}  // namespace server
