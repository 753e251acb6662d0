// The vote writer threads and the thread that answers their votes.
#include "server/vote_batcher.h"

#include <pthread.h>

#include <algorithm>
#include <iostream>

namespace server {

VoteBatcher::VoteBatcher(Storage& store, size_t writers, size_t batch) : storage(store), maxBatch(batch) {
    // Named so that top -H and perf tell them from the I/O threads.
    answerer = std::thread([this] {
        pthread_setname_np(pthread_self(), "vote-answer");
        Answer();
    });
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

void VoteBatcher::Submit(VoteInput vote, Done done) {
    Queue& queue = *queues[std::hash<std::string>{}(vote.levelId) % queues.size()];
    {
        std::lock_guard lock(queue.mutex);
        queue.votes.emplace_back(std::move(vote), std::move(done));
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
    {
        std::lock_guard lock(answerMutex);
        writersDone = true;
    }
    answerWake.notify_all();
    if (answerer.joinable()) answerer.join();
}

void VoteBatcher::Run(Queue& queue) {
    while (true) {
        Batch batch;
        {
            std::unique_lock lock(queue.mutex);
            queue.wake.wait(lock, [&] { return queue.stopping || !queue.votes.empty(); });
            if (queue.votes.empty()) return;  // stopping with nothing left
            size_t take = std::min(queue.votes.size(), maxBatch);
            batch.assign(std::make_move_iterator(queue.votes.begin()),
                         std::make_move_iterator(queue.votes.begin() + long(take)));
            queue.votes.erase(queue.votes.begin(), queue.votes.begin() + long(take));
        }
        std::vector<VoteInput> votes;
        votes.reserve(batch.size());
        for (auto& item : batch)
            votes.push_back(item.first);
        Written done{std::move(batch), {}, true};
        try {
            done.outcomes = storage.VoteMany(votes);
        } catch (const std::exception& e) {
            std::cerr << "[server] vote batch of " << votes.size() << " failed: " << e.what() << "\n";
            done.ok = false;
        }
        {
            std::lock_guard lock(answerMutex);
            written.push_back(std::move(done));
        }
        answerWake.notify_one();
    }
}

void VoteBatcher::Answer() {
    while (true) {
        std::vector<Written> ready;
        {
            std::unique_lock lock(answerMutex);
            answerWake.wait(lock, [this] { return writersDone || !written.empty(); });
            if (written.empty()) return;  // the writers have stopped and everything is answered
            ready.swap(written);
        }
        for (Written& done : ready)
            for (size_t i = 0; i < done.batch.size(); ++i)
                done.batch[i].second(done.ok, done.ok ? done.outcomes[i] : VoteOutcome{});
    }
}

}  // namespace server
