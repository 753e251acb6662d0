// Group commit for votes: votes waiting at the same moment are written in one transaction.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/storage/storage.h"

namespace server {

/// Owns `writers` writer threads (one for SQLite, which has one writer anyway; several for
/// PostgreSQL, where transactions run side by side). `Submit` is thread-safe; `done` runs on a
/// writer thread (with `ok` false when the database failed). `Stop` writes what is queued and joins.
class VoteBatcher {
public:
    using Done = std::function<void(bool ok, VoteOutcome outcome)>;

    explicit VoteBatcher(Storage& storage, size_t writers = 1, size_t maxBatch = 512);
    ~VoteBatcher();
    VoteBatcher(const VoteBatcher&) = delete;
    VoteBatcher& operator=(const VoteBatcher&) = delete;

    void Submit(VoteInput vote, Done done);
    void Stop();

private:
    void Run();

    Storage& storage;
    size_t maxBatch;
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::pair<VoteInput, Done>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace server
