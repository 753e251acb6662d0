// The answer cache: fresh, stale-while-refreshing, and single loads per key.
#include "server/response_cache.h"

#include <random>

namespace server {

std::string ResponseCache::GetOrLoad(const std::string& key, const std::function<std::string()>& load) {
    std::unique_lock lock(mutex);
    while (true) {
        auto now = clock.Now();
        auto found = entries.find(key);
        if (found == entries.end()) return Load(lock, key, load);
        Entry& entry = found->second;
        bool usable = entry.hasBody && now - entry.stored < maxAge;
        if (usable) {
            bool isFresh = entry.generation == generation && now - entry.stored < entry.freshFor;
            if (isFresh || entry.loading) return entry.body;
            return Load(lock, key, load);  // this request refreshes; the others keep the old body
        }
        if (!entry.loading) return Load(lock, key, load);
        // Nothing to serve and a load under way: wait for it rather than query alongside.
        if (!loaded.wait_for(lock, std::chrono::seconds(2), [&] {
                auto again = entries.find(key);
                return again == entries.end() || !again->second.loading;
            }))
            return Load(lock, key, load);
    }
}

std::string ResponseCache::Load(std::unique_lock<std::mutex>& lock, const std::string& key,
                                const std::function<std::string()>& load) {
    if (entries.size() >= capacity && !entries.count(key))
        std::erase_if(entries, [](const auto& item) { return !item.second.loading; });
    entries[key].loading = true;
    uint64_t startedAt = generation;
    lock.unlock();
    std::string body;
    try {
        body = load();
    } catch (...) {
        lock.lock();
        if (auto found = entries.find(key); found != entries.end()) {
            found->second.loading = false;
            if (!found->second.hasBody) entries.erase(found);
        }
        loaded.notify_all();
        lock.unlock();
        throw;
    }
    thread_local std::minstd_rand random{std::random_device{}()};
    double spread = 0.8 + 0.4 * std::uniform_real_distribution<double>(0, 1)(random);
    lock.lock();
    Entry& entry = entries[key];
    entry.body = body;
    entry.hasBody = true;
    entry.loading = false;
    entry.generation = startedAt;  // a change made while loading leaves the entry stale
    entry.stored = clock.Now();
    entry.freshFor = std::chrono::duration_cast<Clock::duration>(fresh * spread);
    loaded.notify_all();
    return body;
}

void ResponseCache::Invalidate() {
    std::lock_guard lock(mutex);
    ++generation;
}

}  // namespace server
