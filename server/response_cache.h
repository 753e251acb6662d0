// A small cache of answer bodies with a bounded staleness: entries are refreshed by one request
// while the others are served the previous answer, so no change and no expiry sends a storm of
// identical queries to the database.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/clock.h"

namespace server {

/// Thread-safe. An entry is fresh for about `fresh` (each entry's time is drawn from 0.8 to 1.2 of
/// it, so entries made together do not expire together); after that, or after `Invalidate`, the
/// next request for it loads it anew while requests meanwhile get the old body. An entry older than
/// `maxAge` is not served; its next requests wait for one load. So an answer is at most `maxAge` old.
class ResponseCache {
public:
    /// `clock` (the real one unless a test hands it one to step) tells the entries' ages.
    ResponseCache(std::chrono::milliseconds fresh, std::chrono::milliseconds maxAge, size_t capacity = 2048,
                  const Clock& clock = Clock::Steady())
        : fresh(fresh), maxAge(maxAge), capacity(capacity), clock(clock) {}
    /// The body for `key`, from the cache or from `load` (run on the calling thread, at most one at a
    /// time per key). An exception from `load` reaches the caller that ran it; others waiting load
    /// themselves.
    std::string GetOrLoad(const std::string& key, const std::function<std::string()>& load);
    /// Marks every entry stale (they are refreshed at their next request, not dropped).
    void Invalidate();

private:
    struct Entry {
        std::string body;
        bool hasBody = false;
        bool loading = false;
        uint64_t generation = 0;
        Clock::time_point stored;
        Clock::duration freshFor{};
    };
    std::string Load(std::unique_lock<std::mutex>& lock, const std::string& key,
                     const std::function<std::string()>& load);

    std::chrono::milliseconds fresh, maxAge;
    size_t capacity;
    const Clock& clock;
    std::mutex mutex;
    std::condition_variable loaded;
    uint64_t generation = 0;
    std::unordered_map<std::string, Entry> entries;
};

}  // namespace server
