// The answer cache: fresh, stale-while-refreshing, single loads per key, segmented eviction.
#include "server/response_cache.h"

#include <pthread.h>

#include <random>

namespace server {

ResponseCache::ResponseCache(std::chrono::milliseconds freshFor, std::chrono::milliseconds oldest,
                             size_t most, const Clock& ages, bool refreshInBackground)
    : fresh(freshFor), maxAge(oldest), capacity(std::max<size_t>(most, 2)), clock(ages) {
    if (refreshInBackground)
        refresher = std::thread([this] {
            pthread_setname_np(pthread_self(), "cache-refresh");
            RunRefresher();
        });
}

ResponseCache::~ResponseCache() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    refreshWake.notify_all();
    if (refresher.joinable()) refresher.join();
}

std::string ResponseCache::GetOrLoad(const std::string& key, Loader load,
                                     const std::function<void()>& beforeLoad) {
    std::unique_lock lock(mutex);
    auto loadHere = [&] {
        if (beforeLoad) {
            lock.unlock();
            beforeLoad();
            lock.lock();
        }
        return Load(lock, key, std::move(load));
    };
    while (true) {
        auto now = clock.Now();
        auto found = entries.find(key);
        if (found == entries.end()) return loadHere();
        Entry& entry = found->second;
        bool usable = entry.hasBody && now - entry.stored < maxAge;
        if (usable) {
            Touch(entry);
            bool current = entry.generation == generation;
            if (entry.loading || (current && now - entry.stored < entry.freshFor)) return entry.body;
            if (current && refresher.joinable()) {
                // Only aged: the cache's thread reloads it, this request is answered at once.
                entry.loading = true;
                refreshQueue.push_back(key);
                refreshWake.notify_one();
                return entry.body;
            }
            return Load(lock, key, std::move(load));  // this request refreshes; the others keep the old body
        }
        if (!entry.loading) return loadHere();
        // Nothing to serve and a load under way: wait for it rather than query alongside.
        if (!loaded.wait_for(lock, std::chrono::seconds(2), [&] {
                auto again = entries.find(key);
                return again == entries.end() || !again->second.loading;
            }))
            return loadHere();
    }
}

std::string ResponseCache::Load(std::unique_lock<std::mutex>& lock, const std::string& key, Loader load) {
    auto found = entries.find(key);
    if (found == entries.end()) {
        MakeRoom();
        found = entries.emplace(key, Entry{}).first;
        probation.push_front(key);
        found->second.where = probation.begin();
    }
    found->second.loading = true;
    found->second.loader = load;
    uint64_t startedAt = generation;
    lock.unlock();
    std::string body;
    try {
        body = load();
    } catch (...) {
        lock.lock();
        if (auto again = entries.find(key); again != entries.end()) {
            again->second.loading = false;
            if (!again->second.hasBody) Drop(key);
        }
        loaded.notify_all();
        lock.unlock();
        throw;
    }
    lock.lock();
    if (auto again = entries.find(key); again != entries.end()) Store(again->second, body, startedAt);
    loaded.notify_all();
    return body;
}

void ResponseCache::Store(Entry& entry, std::string body, uint64_t startedAt) {
    thread_local std::minstd_rand random{std::random_device{}()};
    double spread = 0.8 + 0.4 * std::uniform_real_distribution<double>(0, 1)(random);
    entry.body = std::move(body);
    entry.hasBody = true;
    entry.loading = false;
    entry.generation = startedAt;  // a change made while loading leaves the entry stale
    entry.stored = clock.Now();
    entry.freshFor = std::chrono::duration_cast<Clock::duration>(fresh * spread);
}

// A second request promotes an entry on probation; the protected segment keeps four fifths of the
// room, and its least recently used entry goes back on probation when it is over.
void ResponseCache::Touch(Entry& entry) {
    if (entry.isProtected) {
        protectedKeys.splice(protectedKeys.begin(), protectedKeys, entry.where);
        return;
    }
    protectedKeys.splice(protectedKeys.begin(), probation, entry.where);
    entry.isProtected = true;
    if (protectedKeys.size() > capacity * 4 / 5) {
        auto last = std::prev(protectedKeys.end());
        Entry& demoted = entries.at(*last);
        probation.splice(probation.begin(), protectedKeys, last);
        demoted.isProtected = false;
    }
}

// Evicts the least recently used entries, probation first, until one more fits; entries being
// loaded stay (their loader will store into them).
void ResponseCache::MakeRoom() {
    for (auto* segment : {&probation, &protectedKeys}) {
        auto at = segment->end();
        while (entries.size() >= capacity && at != segment->begin()) {
            auto candidate = std::prev(at);
            if (entries.at(*candidate).loading) {
                at = candidate;
                continue;
            }
            Drop(std::string(*candidate));  // `at` stays valid
        }
        if (entries.size() < capacity) return;
    }
}

void ResponseCache::Drop(const std::string& key) {
    auto found = entries.find(key);
    if (found == entries.end()) return;
    (found->second.isProtected ? protectedKeys : probation).erase(found->second.where);
    entries.erase(found);
}

void ResponseCache::RunRefresher() {
    std::unique_lock lock(mutex);
    while (true) {
        refreshWake.wait(lock, [this] { return stopping || !refreshQueue.empty(); });
        if (stopping) return;
        std::string key = std::move(refreshQueue.front());
        refreshQueue.pop_front();
        auto found = entries.find(key);
        if (found == entries.end()) continue;
        Loader load = found->second.loader;
        uint64_t startedAt = generation;
        lock.unlock();
        std::string body;
        bool ok = true;
        try {
            body = load();
        } catch (...) {
            ok = false;  // the old body stays; a later request asks again
        }
        lock.lock();
        if (auto again = entries.find(key); again != entries.end()) {
            if (ok) {
                Store(again->second, std::move(body), startedAt);
            } else {
                again->second.loading = false;
            }
        }
        loaded.notify_all();
    }
}

void ResponseCache::Invalidate() {
    std::lock_guard lock(mutex);
    ++generation;
}

size_t ResponseCache::Size() {
    std::lock_guard lock(mutex);
    return entries.size();
}

}  // namespace server
