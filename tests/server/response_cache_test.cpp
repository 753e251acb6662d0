// The answer cache: one load per key however many ask, stale answers while refreshing, bounded age.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "server/response_cache.h"

namespace {

using namespace std::chrono_literals;

// Drives the cache with loaders that count their runs, and checks both how often they run and
// which answer a caller gets. Each cache is built with two durations: past the first an answer is
// due for refreshing, past the second it is no longer served. Sleeps inside loaders hold a load
// open long enough for other callers to meet it.
TEST(ResponseCacheTest, ManyRequestsForOneMissingKeyLoadItOnce) {
    server::ResponseCache cache(1000ms, 5000ms);
    std::atomic<int> loads{0};
    auto slowLoad = [&] {
        ++loads;
        std::this_thread::sleep_for(50ms);
        return std::string("answer");
    };
    std::vector<std::thread> threads;
    std::atomic<int> right{0};
    // Callers that arrive during the 50 ms load must wait for it, and later ones find an answer
    // that stays fresh for 1000 ms.
    for (int i = 0; i < 16; ++i)
        threads.emplace_back([&] { right += cache.GetOrLoad("page", slowLoad) == "answer"; });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(loads.load(), 1);
    EXPECT_EQ(right.load(), 16);
}

TEST(ResponseCacheTest, ChangesAndExpiryRefreshOnceWhileOthersGetTheOldAnswer) {
    server::ManualClock clock;
    server::ResponseCache cache(40ms, 5000ms, 16, clock);
    std::atomic<int> version{1}, loads{0};
    auto load = [&] {
        ++loads;
        std::this_thread::sleep_for(30ms);
        return std::to_string(version.load());
    };
    EXPECT_EQ(cache.GetOrLoad("k", load), "1");
    version = 2;
    cache.Invalidate();
    // One caller refreshes; callers meanwhile are answered at once with the previous body.
    std::thread refresher([&] { EXPECT_EQ(cache.GetOrLoad("k", load), "2"); });
    while (loads.load() < 2)
        std::this_thread::yield();
    EXPECT_EQ(cache.GetOrLoad("k", load), "1");
    refresher.join();
    EXPECT_EQ(cache.GetOrLoad("k", load), "2");
    EXPECT_EQ(loads.load(), 2);
    // Expiry alone (no change) is handled the same way: fresh until 0.8 of 40 ms at the least, stale
    // after 1.2 of it at the most.
    version = 3;
    clock.Advance(31ms);
    EXPECT_EQ(cache.GetOrLoad("k", load), "2");
    clock.Advance(18ms);
    EXPECT_EQ(cache.GetOrLoad("k", load), "3");
    EXPECT_EQ(loads.load(), 3);
}

TEST(ResponseCacheTest, NothingOlderThanTheMaximumAgeIsServedAndFailuresAreNotKept) {
    server::ManualClock clock;
    server::ResponseCache cache(10ms, 30ms, 16, clock);
    int version = 1;
    auto load = [&] { return std::to_string(version); };
    EXPECT_EQ(cache.GetOrLoad("k", load), "1");
    version = 2;
    clock.Advance(30ms);
    EXPECT_EQ(cache.GetOrLoad("k", load), "2");
    EXPECT_THROW(cache.GetOrLoad("bad", []() -> std::string { throw std::runtime_error("down"); }),
                 std::runtime_error);
    EXPECT_EQ(cache.GetOrLoad("bad", load), "2");
}

// A scan of keys asked once (an attacker walking distinct pages) evicts none of the entries asked
// again and again: those are protected, and the scan only cycles through the probation segment.
TEST(ResponseCacheTest, AScanOfColdKeysKeepsTheHotEntries) {
    server::ResponseCache cache(60000ms, 60000ms, 64);
    std::atomic<int> loads{0};
    auto load = [&] {
        ++loads;
        return std::string("body");
    };
    for (int round = 0; round < 2; ++round)
        for (int hot = 0; hot < 10; ++hot)
            cache.GetOrLoad("hot" + std::to_string(hot), load);
    EXPECT_EQ(loads.load(), 10);
    for (int cold = 0; cold < 1000; ++cold)
        cache.GetOrLoad("cold" + std::to_string(cold), load);
    EXPECT_LE(cache.Size(), 64u);
    loads = 0;
    for (int hot = 0; hot < 10; ++hot)
        cache.GetOrLoad("hot" + std::to_string(hot), load);
    EXPECT_EQ(loads.load(), 0);
    // Entries only ever asked once go first, so the newest cold keys are still there too.
    cache.GetOrLoad("cold999", load);
    EXPECT_EQ(loads.load(), 0);
}

// With background refresh an aged entry is answered at once with the old body and reloaded on the
// cache's thread, never on the requesting one; a change still reloads on the requesting thread.
TEST(ResponseCacheTest, AgedEntriesAreRefreshedOffTheRequestingThread) {
    server::ResponseCache cache(500ms, 60000ms, 16, server::Clock::Steady(), true);
    std::mutex mutex;
    std::vector<std::thread::id> loaders;
    std::atomic<int> version{1};
    auto load = [&] {
        std::lock_guard lock(mutex);
        loaders.push_back(std::this_thread::get_id());
        return std::to_string(version.load());
    };
    EXPECT_EQ(cache.GetOrLoad("k", load), "1");
    version = 2;
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(cache.GetOrLoad("k", load), "1");  // aged: old body now, refreshed behind
    std::string body;
    for (int i = 0; i < 500 && (body = cache.GetOrLoad("k", load)) != "2"; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(body, "2");
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(loaders.size(), 2u);
        EXPECT_EQ(loaders[0], std::this_thread::get_id());
        EXPECT_NE(loaders[1], std::this_thread::get_id());
    }
    version = 3;
    cache.Invalidate();
    EXPECT_EQ(cache.GetOrLoad("k", load), "3");
    std::lock_guard lock(mutex);
    EXPECT_EQ(loaders.back(), std::this_thread::get_id());
}

}  // namespace
