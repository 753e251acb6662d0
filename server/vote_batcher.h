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
/// PostgreSQL, where transactions run side by side) and one thread that answers. `Submit` is
/// thread-safe; `done` runs on the answering thread once the vote's transaction has committed (with
/// `ok` false when the database failed). `Stop` writes and answers what is queued, then joins.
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
    using Batch = std::vector<std::pair<VoteInput, Done>>;
    struct Written {
        Batch batch;
        std::vector<VoteOutcome> outcomes;  ///< empty when the transaction failed
        bool ok = false;
    };

    void Run();
    void Answer();

    Storage& storage;
    size_t maxBatch;
    std::mutex mutex;
    std::condition_variable wake;
    Batch queue;
    bool stopping = false;
    std::vector<std::thread> threads;
    // Answering is off the writer threads, so a writer starts its next transaction at once.
    std::mutex answerMutex;
    std::condition_variable answerWake;
    std::vector<Written> written;
    bool writersDone = false;
    std::thread answerer;
};

}  // namespace server
