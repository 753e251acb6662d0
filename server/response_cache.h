// A small cache of answer bodies, dropped whenever levels change and after a short time to live.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

/// Thread-safe. `Invalidate` is called on every level write of this process; the time to live
/// bounds staleness from other processes sharing a PostgreSQL database.
class ResponseCache {
public:
    explicit ResponseCache(std::chrono::milliseconds ttl, size_t capacity = 2048)
        : ttl(ttl), capacity(capacity) {}
    std::optional<std::string> Get(const std::string& key);
    void Put(const std::string& key, std::string body, uint64_t generationAtRead);
    void Invalidate() { generation.fetch_add(1); }
    uint64_t Generation() const { return generation.load(); }

private:
    struct Entry {
        std::string body;
        uint64_t generation;
        std::chrono::steady_clock::time_point stored;
    };
    std::chrono::milliseconds ttl;
    size_t capacity;
    std::atomic<uint64_t> generation{0};
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
};

}  // namespace server
