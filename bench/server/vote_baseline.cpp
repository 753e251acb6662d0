// The storage's own limit for durable votes: the server's vote batches written without HTTP. Reads a
// vote file of bench/server/seed_bench, and runs the same statements the server's vote writers run
// (VoteMany on SQLite, the pipelined batch statement through libpq on PostgreSQL) with as many votes
// in flight as the HTTP bench has connections. Prints "votes/s p99-ms counted votes".
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/storage/storage.h"

namespace {

using Clock = std::chrono::steady_clock;

// "/player/ugc/vote?ex_uid=X&id=Y&h=H TOKEN" → the level id and the voter.
bool ParseVote(const std::string& line, server::VoteInput* vote) {
    auto value = [&](const std::string& key) {  // key with its "?" or "&" in front
        size_t at = line.find(key + "=");
        if (at == std::string::npos) return std::string();
        at += key.size() + 1;
        return line.substr(at, line.find_first_of("& ", at) - at);
    };
    vote->voter = value("?ex_uid");
    vote->levelId = value("&id");
    vote->now = 1700000000;
    return !vote->voter.empty() && !vote->levelId.empty();
}

struct Totals {
    std::mutex mutex;
    std::vector<double> latenciesMs;  // per vote: from its batch's start to its commit
    size_t written = 0, counted = 0;
};

void Record(Totals& totals, const std::vector<server::VoteOutcome>& outcomes, Clock::time_point sent) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    size_t counted = 0;
    for (const auto& outcome : outcomes)
        counted += outcome.result == server::VoteResult::COUNTED;
    std::lock_guard lock(totals.mutex);
    totals.latenciesMs.insert(totals.latenciesMs.end(), outcomes.size(), ms);
    totals.written += outcomes.size();
    totals.counted += counted;
}

// One writer: batches of `batch` votes, `depth` under way at once when the storage pipelines.
void Write(server::Storage& storage, std::vector<server::VoteInput> votes, size_t batch, size_t depth,
           Clock::time_point end, Totals& totals) {
    std::unique_ptr<server::VotePipeline> pipeline = storage.OpenVotePipeline();
    size_t next = 0;
    auto take = [&] {
        std::vector<server::VoteInput> out(votes.begin() + long(next),
                                           votes.begin() + long(std::min(votes.size(), next + batch)));
        next += out.size();
        return out;
    };
    if (!pipeline) {
        while (Clock::now() < end && next < votes.size()) {
            auto sent = Clock::now();
            Record(totals, storage.VoteMany(take()), sent);
        }
        return;
    }
    std::deque<Clock::time_point> underWay;
    while (true) {
        if (underWay.size() < depth && Clock::now() < end && next < votes.size()) {
            underWay.push_back(Clock::now());
            pipeline->Send(take());
            continue;
        }
        if (underWay.empty()) return;
        Record(totals, pipeline->Receive(), underWay.front());
        underWay.pop_front();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr
            << "usage: vote_baseline DB_URL VOTES_FILE SECONDS IN_FLIGHT WRITERS\n"
               "  IN_FLIGHT votes under way at once (the HTTP bench's connections), split over WRITERS\n"
               "  (PostgreSQL: each pipelines two batches; SQLite has one writer)\n";
        return 2;
    }
    std::string url = argv[1];
    double seconds = std::atof(argv[3]);
    size_t inFlight = size_t(std::max(1, std::atoi(argv[4])));
    bool sqlite = url.rfind("sqlite:", 0) == 0;
    size_t writers = sqlite ? 1 : size_t(std::max(1, std::atoi(argv[5])));
    size_t depth = sqlite ? 1 : 2;
    size_t batch = std::max<size_t>(1, inFlight / (writers * depth));
    std::vector<std::vector<server::VoteInput>> perWriter(writers);
    std::ifstream in(argv[2]);
    for (std::string line; std::getline(in, line);) {
        server::VoteInput vote;
        // Each level's votes go to one writer, as in the server.
        if (ParseVote(line, &vote))
            perWriter[std::hash<std::string>{}(vote.levelId) % writers].push_back(std::move(vote));
    }
    std::string error;
    auto storage = server::OpenStorage(url, 2, &error, sqlite ? 0 : writers);
    if (!storage) {
        std::cerr << "vote_baseline: " << error << "\n";
        return 1;
    }
    Totals totals;
    auto start = Clock::now();
    auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (auto& votes : perWriter)
        threads.emplace_back([&, mine = std::move(votes)]() mutable {
            Write(*storage, std::move(mine), batch, depth, end, totals);
        });
    for (auto& thread : threads)
        thread.join();
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    auto& latencies = totals.latenciesMs;
    std::sort(latencies.begin(), latencies.end());
    double p99 =
        latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    if (totals.written == 0 || elapsed < seconds * 0.9)
        std::cerr << "vote_baseline: the file ran out after " << elapsed << " s (" << totals.written
                  << " votes)\n";
    std::cout << uint64_t(double(totals.written) / elapsed) << " " << p99 << " " << totals.counted << "\n";
    return 0;
}
