// The answer cache.
#include "server/response_cache.h"

namespace server {

std::optional<std::string> ResponseCache::Get(const std::string& key) {
    std::lock_guard lock(mutex);
    auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    if (found->second.generation != generation.load() ||
        std::chrono::steady_clock::now() - found->second.stored > ttl) {
        entries.erase(found);
        return std::nullopt;
    }
    return found->second.body;
}

void ResponseCache::Put(const std::string& key, std::string body, uint64_t generationAtRead) {
    // An answer read before a write that finished meanwhile is not stored.
    if (generationAtRead != generation.load()) return;
    std::lock_guard lock(mutex);
    if (entries.size() >= capacity) entries.clear();
    entries[key] = Entry{std::move(body), generationAtRead, std::chrono::steady_clock::now()};
}

}  // namespace server
