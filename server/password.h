// Password hashing (libsodium's Argon2id) on a small pool of threads of its own, so slow hashes never
// hold up the I/O threads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

/// Argon2id cost: passes over `memoryKib` KiB of memory. Stored hashes carry their own cost, so a
/// cost change applies to new passwords and to old ones at their next log-in.
struct PasswordCost {
    uint64_t passes = 2;
    uint64_t memoryKib = 64 * 1024;
};

/// Thread-safe. Work queued with `Submit` runs on one of `threads` threads; at most `maxQueued` jobs
/// wait, so a burst of log-ins costs bounded memory (each hash holds `memoryKib` while it runs).
class PasswordHasher {
public:
    PasswordHasher(PasswordCost cost, size_t threads, size_t maxQueued = 256);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    /// The encoded hash ("$argon2id$v=19$m=...") of a password with a fresh random salt. Throws
    /// std::runtime_error when the memory cannot be had.
    std::string Hash(const std::string& password) const;
    /// Whether `password` matches `encoded`; false for an empty or malformed hash.
    static bool Verify(const std::string& encoded, const std::string& password);
    /// A hash of a random password at the current cost, made once at start: log-ins for an unknown
    /// name or id are checked against it, so they take as long as those for a known one.
    const std::string& DummyHash() const { return dummyHash; }
    /// Whether `encoded` was made with another cost than the current one.
    bool NeedsRehash(const std::string& encoded) const;

    /// Queues `job`; false (and nothing runs) when the queue is full.
    bool Submit(std::function<void()> job);

private:
    void Run();

    PasswordCost cost;
    size_t maxQueued;
    std::string dummyHash;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

/// The lower-case hex SHA-256 of a text (how session tokens are stored: a stolen table holds no
/// usable token).
std::string Sha256Hex(const std::string& text);

}  // namespace server
