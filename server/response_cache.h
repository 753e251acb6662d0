// A small cache of answer bodies with a bounded staleness: entries are refreshed by one load while
// the others are served the previous answer, so no change and no expiry sends a storm of identical
// queries to the database.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "server/clock.h"

namespace server {

/// Thread-safe. An entry is fresh for about `fresh` (each entry's time is drawn from 0.8 to 1.2 of
/// it, so entries made together do not expire together). After `Invalidate`, the next request for
/// an entry loads it anew while requests meanwhile get the old body. An entry that merely aged past
/// its freshness is reloaded the same way, or, with `refreshInBackground`, by the cache's own thread
/// while every request gets the old body. An entry older than `maxAge` is not served; its next
/// requests wait for one load. So an answer is at most `maxAge` old.
///
/// Eviction is segmented: a new entry is on probation and becomes protected at its second request;
/// when the cache is full the least recently used entry on probation goes first, so a scan of keys
/// asked once never evicts the entries asked again and again.
class ResponseCache {
public:
    using Loader = std::function<std::string()>;

    /// `clock` (the real one unless a test hands it one to step) tells the entries' ages.
    ResponseCache(std::chrono::milliseconds fresh, std::chrono::milliseconds maxAge, size_t capacity = 2048,
                  const Clock& clock = Clock::Steady(), bool refreshInBackground = false);
    ~ResponseCache();
    ResponseCache(const ResponseCache&) = delete;
    ResponseCache& operator=(const ResponseCache&) = delete;

    /// The body for `key`, from the cache or from `load` (at most one load at a time per key). When
    /// the request itself has to load (nothing usable is stored, or the entry was invalidated),
    /// `beforeLoad` runs first on the calling thread and may throw to refuse the request. `load`
    /// runs on the calling thread, or on the cache's thread for a background refresh (it is kept
    /// with the entry for that, so it must stay valid). An exception from `load` reaches the caller
    /// that ran it; others waiting load themselves.
    std::string GetOrLoad(const std::string& key, Loader load, const std::function<void()>& beforeLoad = {});
    /// Marks every entry stale (they are refreshed at their next request, not dropped).
    void Invalidate();
    /// Entries kept now.
    size_t Size();

private:
    struct Entry {
        std::string body;
        bool hasBody = false;
        bool loading = false;
        bool isProtected = false;
        uint64_t generation = 0;
        Clock::time_point stored;
        Clock::duration freshFor{};
        Loader loader;
        std::list<std::string>::iterator where;  ///< in probation or protectedKeys
    };
    std::string Load(std::unique_lock<std::mutex>& lock, const std::string& key, Loader load);
    void Store(Entry& entry, std::string body, uint64_t startedAt);
    void Touch(Entry& entry);
    void MakeRoom();
    void Drop(const std::string& key);
    void RunRefresher();

    std::chrono::milliseconds fresh, maxAge;
    size_t capacity;
    const Clock& clock;
    std::mutex mutex;
    std::condition_variable loaded;
    uint64_t generation = 0;
    std::unordered_map<std::string, Entry> entries;
    std::list<std::string> probation, protectedKeys;  ///< most recently used first

    std::condition_variable refreshWake;
    std::deque<std::string> refreshQueue;
    bool stopping = false;
    std::thread refresher;
};

}  // namespace server
