// Group commit for votes: votes waiting at the same moment are written in one transaction.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/http/message.h"
#include "server/storage/storage.h"

namespace server {

/// Owns `writers` writer threads (one for SQLite, which has one writer anyway; several for
/// PostgreSQL, where transactions run side by side). Each level's votes
/// go to one writer (by a hash of its id), so batches written at the same time never touch the same
/// counter row and never wait for each other's locks. Where the storage pipelines batches
/// (PostgreSQL), a writer sends the next batch while the database still runs the one before. `Submit` is
/// thread-safe; `done` runs once the vote's transaction has committed (with `ok` false when the
/// database failed), on `thread` (the request's I/O thread: each batch posts there once, with all
/// of that thread's votes), or on the writer thread when there is none. `Stop` writes and answers
/// what is queued, then joins.
class VoteBatcher {
public:
    using Done = std::function<void(bool ok, VoteOutcome outcome)>;

    explicit VoteBatcher(Storage& storage, size_t writers = 1, size_t maxBatch = 512);
    ~VoteBatcher();
    VoteBatcher(const VoteBatcher&) = delete;
    VoteBatcher& operator=(const VoteBatcher&) = delete;

    void Submit(VoteInput vote, Done done, RequestThread* thread = nullptr);
    void Stop();

private:
    struct Waiting {
        VoteInput vote;
        Done done;
        RequestThread* thread;
    };
    using Batch = std::vector<Waiting>;
    struct Written {
        Batch batch;
        std::vector<VoteOutcome> outcomes;  ///< empty when the transaction failed
        bool ok = false;
    };

    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        Batch votes;
        bool stopping = false;
    };

    void Run(Queue& queue);
    void RunPipelined(Queue& queue, VotePipeline& pipeline);
    Batch Take(Queue& queue, bool wait);
    void Hand(Written done);

    Storage& storage;
    size_t maxBatch;
    std::vector<std::unique_ptr<Queue>> queues;  ///< one per writer
    std::vector<std::thread> threads;
};

}  // namespace server
