// The vote writer thread.
#include "server/vote_batcher.h"

#include <algorithm>
#include <iostream>

namespace server {

VoteBatcher::VoteBatcher(Storage& store, size_t writers, size_t batch) : storage(store), maxBatch(batch) {
    for (size_t i = 0; i < std::max<size_t>(writers, 1); ++i)
        threads.emplace_back([this] { Run(); });
}

VoteBatcher::~VoteBatcher() {
    Stop();
}

void VoteBatcher::Submit(VoteInput vote, Done done) {
    {
        std::lock_guard lock(mutex);
        queue.emplace_back(std::move(vote), std::move(done));
    }
    wake.notify_one();
}

void VoteBatcher::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& thread : threads)
        if (thread.joinable()) thread.join();
}

void VoteBatcher::Run() {
    while (true) {
        std::vector<std::pair<VoteInput, Done>> batch;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping with nothing left
            size_t take = std::min(queue.size(), maxBatch);
            batch.assign(std::make_move_iterator(queue.begin()),
                         std::make_move_iterator(queue.begin() + long(take)));
            queue.erase(queue.begin(), queue.begin() + long(take));
        }
        std::vector<VoteInput> votes;
        votes.reserve(batch.size());
        for (auto& item : batch)
            votes.push_back(item.first);
        std::vector<VoteOutcome> outcomes;
        bool ok = true;
        try {
            outcomes = storage.VoteMany(votes);
        } catch (const std::exception& e) {
            std::cerr << "[server] vote batch of " << votes.size() << " failed: " << e.what() << "\n";
            ok = false;
        }
        for (size_t i = 0; i < batch.size(); ++i)
            batch[i].second(ok, ok ? outcomes[i] : VoteOutcome{});
    }
}

}  // namespace server
