// The vote writer threads, which also answer their votes.
#include "server/vote_batcher.h"

#include <pthread.h>

#include <algorithm>
#include <deque>
#include <iostream>

namespace server {

VoteBatcher::VoteBatcher(Storage& store, size_t writers, size_t batch) : storage(store), maxBatch(batch) {
    // Named so that top -H and perf tell them from the I/O threads.
    for (size_t i = 0; i < std::max<size_t>(writers, 1); ++i)
        queues.push_back(std::make_unique<Queue>());
    for (auto& queue : queues)
        threads.emplace_back([this, q = queue.get()] {
            pthread_setname_np(pthread_self(), "vote-writer");
            Run(*q);
        });
}

VoteBatcher::~VoteBatcher() {
    Stop();
}

void VoteBatcher::Submit(VoteInput vote, Done done, RequestThread* thread) {
    Queue& queue = *queues[std::hash<std::string>{}(vote.levelId) % queues.size()];
    {
        std::lock_guard lock(queue.mutex);
        queue.votes.push_back(Waiting{std::move(vote), std::move(done), thread});
    }
    queue.wake.notify_one();
}

void VoteBatcher::Stop() {
    for (auto& queue : queues) {
        {
            std::lock_guard lock(queue->mutex);
            queue->stopping = true;
        }
        queue->wake.notify_all();
    }
    for (auto& thread : threads)
        if (thread.joinable()) thread.join();
}

void VoteBatcher::Run(Queue& queue) {
    std::unique_ptr<VotePipeline> pipeline;
    try {
        pipeline = storage.OpenVotePipeline();
    } catch (const std::exception& e) {
        std::cerr << "[server] vote pipeline: " << e.what() << "; writing batches one at a time\n";
    }
    if (pipeline) return RunPipelined(queue, *pipeline);
    while (true) {
        Batch batch = Take(queue, true);
        if (batch.empty()) return;  // stopping with nothing left
        std::vector<VoteInput> votes;
        votes.reserve(batch.size());
        for (auto& item : batch)
            votes.push_back(item.vote);
        Written done{std::move(batch), {}, true};
        try {
            done.outcomes = storage.VoteMany(votes);
        } catch (const std::exception& e) {
            std::cerr << "[server] vote batch of " << votes.size() << " failed: " << e.what() << "\n";
            done.ok = false;
        }
        Hand(std::move(done));
    }
}

// Up to PIPELINE_DEPTH batches under way: while the database runs one, the votes that arrived
// meanwhile are already sent as the next, so it never waits for a round trip between batches.
void VoteBatcher::RunPipelined(Queue& queue, VotePipeline& pipeline) {
    constexpr size_t PIPELINE_DEPTH = 2;
    std::deque<Batch> underWay;
    while (true) {
        Batch batch = underWay.size() < PIPELINE_DEPTH ? Take(queue, underWay.empty()) : Batch{};
        if (!batch.empty()) {
            std::vector<VoteInput> votes;
            votes.reserve(batch.size());
            for (auto& item : batch)
                votes.push_back(item.vote);
            try {
                pipeline.Send(std::move(votes));
                underWay.push_back(std::move(batch));
            } catch (const std::exception& e) {
                std::cerr << "[server] vote batch of " << batch.size() << " failed: " << e.what() << "\n";
                Hand(Written{std::move(batch), {}, false});
            }
            continue;
        }
        if (underWay.empty()) return;  // stopping with nothing left
        Written done{std::move(underWay.front()), {}, true};
        underWay.pop_front();
        try {
            done.outcomes = pipeline.Receive();
        } catch (const std::exception& e) {
            std::cerr << "[server] vote batch of " << done.batch.size() << " failed: " << e.what() << "\n";
            done.ok = false;
        }
        Hand(std::move(done));
    }
}

// The next batch from the queue: waits for votes when `wait` is set (empty only when stopping),
// else empty when none are queued.
VoteBatcher::Batch VoteBatcher::Take(Queue& queue, bool wait) {
    std::unique_lock lock(queue.mutex);
    if (wait) queue.wake.wait(lock, [&] { return queue.stopping || !queue.votes.empty(); });
    size_t take = std::min(queue.votes.size(), maxBatch);
    Batch batch(std::make_move_iterator(queue.votes.begin()),
                std::make_move_iterator(queue.votes.begin() + long(take)));
    queue.votes.erase(queue.votes.begin(), queue.votes.begin() + long(take));
    return batch;
}

// The answers go to the threads the votes arrived on, one post per thread and batch, where they
// are built and sent: the writer only sorts them out and starts its next transaction.
void VoteBatcher::Hand(Written done) {
    std::vector<std::pair<RequestThread*, std::vector<std::pair<Done, VoteOutcome>>>> perThread;
    for (size_t i = 0; i < done.batch.size(); ++i) {
        Waiting& item = done.batch[i];
        VoteOutcome outcome = done.ok ? done.outcomes[i] : VoteOutcome{};
        if (!item.thread) {
            item.done(done.ok, outcome);
            continue;
        }
        auto group = std::find_if(perThread.begin(), perThread.end(),
                                  [&](const auto& entry) { return entry.first == item.thread; });
        if (group == perThread.end()) group = perThread.insert(perThread.end(), {item.thread, {}});
        group->second.emplace_back(std::move(item.done), outcome);
    }
    for (auto& [thread, answers] : perThread)
        thread->Post([ok = done.ok, answers = std::move(answers)] {
            for (const auto& [answer, outcome] : answers)
                answer(ok, outcome);
        });
}

}  // namespace server
