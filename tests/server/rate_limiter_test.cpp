// Rate limits over PostgreSQL hold in total across several servers on one database, spent from
// leases of the shared buckets, and a forwarded client address is believed only from a trusted proxy.
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <thread>

#include "server/clock.h"
#include "server/rate_limiter.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

// One shared token bucket per key, as the database keeps them, counting how often it is asked.
class CountedBuckets final : public server::SharedBuckets {
public:
    explicit CountedBuckets(const server::Clock& clock) : clock(clock) {}
    int Lease(const std::string& key, double perMinute, double burst, int want) override {
        ++leases;
        double& level = Refilled(key, perMinute, burst);
        int granted = std::min(want, int(std::floor(level)));
        level -= std::max(granted, 0);
        return std::max(granted, 0);
    }
    bool HasToken(const std::string& key, double perMinute, double burst) override {
        ++peeks;
        return Refilled(key, perMinute, burst) >= 1;
    }
    void Return(const std::vector<server::UnspentTokens>& unspent) override {
        ++returns;
        for (const auto& u : unspent) {
            returned += u.count;
            buckets[u.key].level = std::min(u.burst, buckets[u.key].level + u.count);
        }
    }
    int leases = 0, peeks = 0, returns = 0, returned = 0;

private:
    struct Bucket {
        double level;
        server::Clock::time_point at;
    };
    double& Refilled(const std::string& key, double perMinute, double burst) {
        auto now = clock.Now();
        auto [it, fresh] = buckets.try_emplace(key, Bucket{burst, now});
        if (!fresh) {
            it->second.level = std::min(
                burst, it->second.level +
                           std::chrono::duration<double>(now - it->second.at).count() / 60 * perMinute);
            it->second.at = now;
        }
        return it->second.level;
    }
    const server::Clock& clock;
    std::map<std::string, Bucket> buckets;
};

TEST(RateLimiterTest, ABusyKeySpendsGrowingLeasesAndNeverMoreThanTheBucket) {
    server::ManualClock clock;
    CountedBuckets shared(clock);
    server::RateLimiter limiter(true, clock);
    limiter.SetShared(&shared);
    int allowed = 0;
    for (int i = 0; i < 250; ++i)
        allowed += limiter.Allow("vote:p", 1200, 200);
    EXPECT_EQ(allowed, 200);  // the whole burst, not one more
    // Leases of 1, 2, 4, 8, 16, then 20 (a tenth of the burst): 14 asks for 200 tokens; the first
    // refusal asks once more, the others within one token's refill time (50 ms) do not.
    EXPECT_EQ(server::RateLimiter::MaxLease(200), 20);
    EXPECT_EQ(shared.leases, 14 + 1);
    clock.Advance(50ms);
    EXPECT_TRUE(limiter.Allow("vote:p", 1200, 200));  // one token refilled
    EXPECT_EQ(shared.leases, 16);
    // A second later the bucket has refilled 20 more; the key starts again from small leases.
    clock.Advance(1s);
    allowed = 0;
    for (int i = 0; i < 30; ++i) {
        allowed += limiter.Allow("vote:p", 1200, 200);
        clock.Advance(1ms);
    }
    EXPECT_EQ(allowed, 20);
}

TEST(RateLimiterTest, WhatALeaseLeavesGoesBackOnceItRunsOut) {
    server::ManualClock clock;
    CountedBuckets shared(clock);
    server::RateLimiter limiter(true, clock);
    limiter.SetShared(&shared);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(limiter.Allow("save:p", 0, 60));  // leases of 1, 2, 4: 7 taken, 4 spent
    EXPECT_TRUE(limiter.Peek("save:p", 0, 60));       // from the lease, without asking
    EXPECT_EQ(shared.peeks, 0);
    limiter.Settle();
    EXPECT_EQ(shared.returned, 0);  // still valid
    clock.Advance(server::RateLimiter::LEASE_TIME);
    limiter.Settle();
    EXPECT_EQ(shared.returned, 3);
    EXPECT_TRUE(limiter.Peek("save:p", 0, 60));  // asks the shared bucket now
    EXPECT_EQ(shared.peeks, 1);
    // With no refill, the bucket's 60 tokens are all that is ever allowed, whatever was leased.
    int allowed = 4;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 10; ++i)
            allowed += limiter.Allow("save:p", 0, 60);
        clock.Advance(server::RateLimiter::LEASE_TIME);
        limiter.Settle();
    }
    EXPECT_EQ(allowed, 60);
}

// A key spending at a steady pace, a lease's worth less often than leases run out, keeps leases of
// about what it spends in a lease's time instead of starting again from one token each time.
TEST(RateLimiterTest, ASteadyKeyKeepsItsLeaseSize) {
    server::ManualClock clock;
    CountedBuckets shared(clock);
    server::RateLimiter limiter(true, clock);
    limiter.SetShared(&shared);
    auto spendOneLeaseTime = [&] {
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(limiter.Allow("analytics:a", 6000, 300));
            clock.Advance(server::RateLimiter::LEASE_TIME / 10);
        }
        limiter.Settle();
    };
    for (int warm = 0; warm < 3; ++warm)
        spendOneLeaseTime();
    int before = shared.leases;
    for (int period = 0; period < 10; ++period)
        spendOneLeaseTime();
    // About one ask per lease time; starting again from one token after each lease would take 20.
    EXPECT_LE(shared.leases - before, 12);
}

// Two servers on one shared bucket: together never more than the bucket; a server refuses early
// by at most the lease the other one holds.
TEST(RateLimiterTest, TwoServersTogetherAllowTheBucketLessAtMostOneLease) {
    server::ManualClock clock;
    CountedBuckets shared(clock);
    server::RateLimiter one(true, clock), two(true, clock);
    one.SetShared(&shared);
    two.SetShared(&shared);
    int allowed = 0, refusedByTwo = 0;
    for (int i = 0; i < 300; ++i) {
        allowed += one.Allow("analytics:a", 0, 300);
        bool ok = two.Allow("analytics:a", 0, 300);
        allowed += ok;
        refusedByTwo += !ok;
    }
    EXPECT_LE(allowed, 300);
    EXPECT_GE(allowed, 300 - server::RateLimiter::MaxLease(300));
    EXPECT_GT(refusedByTwo, 0);
    // Once the leases ran out and went back, what they held is spent by the other.
    clock.Advance(server::RateLimiter::LEASE_TIME);
    one.Settle();
    two.Settle();
    for (int i = 0; i < 50; ++i)
        allowed += two.Allow("analytics:a", 0, 300);
    EXPECT_EQ(allowed, 300);
}

class SharedLimitsTest : public ServerTest {
protected:
    void Adjust(server::Settings& s) override {
        s.rateLimits = true;
        s.trustedProxies = {"127.0.0.1/32"};
    }
    // Copies the fixture's settings, so the new server shares the database, and asks for port 0 to
    // get a free one. A failure is recorded without ending the test and gives null, which the
    // caller has to check.
    std::unique_ptr<server::App> StartAnother(const std::vector<std::string>& trusted) {
        server::Settings other = settings;
        other.listenPort = 0;
        other.trustedProxies = trusted;
        std::string error;
        auto started = server::App::Create(other, &error);
        EXPECT_TRUE(started) << error;
        if (started && !started->Start(&error)) {
            ADD_FAILURE() << error;
            started.reset();
        }
        return started;
    }
    // An empty forwardedFor leaves the header out, so the peer's own address is all the server has
    // to go by.
    static HttpAnswer Signup(uint16_t onPort, const std::string& name, const std::string& forwardedFor) {
        Headers headers = {{"Content-Type", "application/json"}};
        if (!forwardedFor.empty()) headers.emplace_back("X-Forwarded-For", forwardedFor);
        return Send(onPort, "POST", "/social/signup", headers,
                    nlohmann::json{{"name", name}, {"password", "correct horse"}}.dump());
    }
};

TEST_P(SharedLimitsTest, LimitsHoldInTotalAcrossThreeServers) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "SQLite serves one process: its limits stay in memory";
    auto second = StartAnother({"127.0.0.1/32"}), third = StartAnother({"127.0.0.1/32"});
    ASSERT_TRUE(second && third);
    const std::vector<uint16_t> ports = {port, second->Port(), third->Port()};
    Player alice = Login("Alice");  // one signup from 127.0.0.1 itself
    nlohmann::json auth = {{"facebookId", alice.id}, {"cvUid", ""}};
    for (const char* key :
         {"advertisingId", "developerDeviceId", "bundleId", "platform", "country", "device", "osVersion"})
        auth[key] = "x";
    std::string authBody = auth.dump();
    struct Case {
        const char* what;
        std::function<int(int attempt, uint16_t on)> send;
        int attempts;
        double burst, perMinute;  ///< the route's limit; attempts == burst + no limit for a free bucket
    };
    const Case cases[] = {
        {"per player (auth)",
         [&](int, uint16_t on) {
             // Each server gets 13 or 14 of the 40 requests, well under the burst of 30, so
             // refusals appear only if the three share one bucket.
             return Send(on, "POST", "/player/auth/v2", AppHeaders(&alice), authBody).status;
         },
         40, 30, 60},
        {"per forwarded address (signup)",
         [&](int i, uint16_t on) { return Signup(on, "S" + std::to_string(i), "198.51.100.7").status; }, 14,
         10, 10.0 / 60},
        {"each forwarded address its own bucket",
         [&](int i, uint16_t on) {
             // The first entry is the same in every request and the last one differs. Choosing the
             // first would put all 14 signups in one bucket and refuse some.
             return Signup(on, "D" + std::to_string(i), "6.6.6.6, 198.51.100." + std::to_string(20 + i))
                 .status;
         },
         14, 14, 0},
    };
    for (const Case& c : cases) {
        auto started = std::chrono::steady_clock::now();
        int allowed = 0, refused = 0, other = 0;
        for (int i = 0; i < c.attempts; ++i) {
            int status = c.send(i, ports[i % ports.size()]);
            allowed += status == 200;
            refused += status == 429;
            if (status != 200 && status != 429) other = status;
        }
        // The bucket refills while the loop runs, so the upper bound grows with time: at 60 a
        // minute, 2.5 seconds allow 30 + 2 = 32.
        double minutes =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
        EXPECT_EQ(allowed + refused, c.attempts) << c.what << ": also answered " << other;
        EXPECT_GE(allowed, int(c.burst)) << c.what;
        EXPECT_LE(allowed, int(c.burst + std::floor(minutes * c.perMinute))) << c.what;
    }

    // A server that does not trust this peer ignores the header: every signup counts against the
    // peer's own address, in the bucket the login above already used on another server.
    auto untrusting = StartAnother({"10.0.0.0/8"});
    ASSERT_TRUE(untrusting);
    int allowed = 0;
    // Twelve different forwarded addresses would all pass if the header were believed. Here they
    // share the bucket of ten from which the login took one, which leaves nine.
    for (int i = 0; i < 12; ++i)
        allowed += Signup(untrusting->Port(), "U" + std::to_string(i), "198.51.100." + std::to_string(60 + i))
                       .status == 200;
    EXPECT_EQ(allowed, 9);
}

// Three servers spending one bucket from many connections at once: never more than the bucket
// allows (burst plus refill: no overshoot), and less by at most the leases the servers hold.
TEST_P(SharedLimitsTest, ConcurrentRequestsThroughThreeServersStayWithinOneBucket) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "SQLite serves one process: its limits stay in memory";
    auto second = StartAnother({}), third = StartAnother({});
    ASSERT_TRUE(second && third);
    const std::vector<uint16_t> ports = {port, second->Port(), third->Port()};
    constexpr double BURST = 300, PER_MINUTE = 600;  // analytics, per address (all from 127.0.0.1)
    std::atomic<int> allowed{0}, refused{0}, other{0};
    auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int t = 0; t < 12; ++t)
        clients.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                int status =
                    Send(ports[size_t(t) % 3], "POST", "/analytics/events", AppHeaders(), "[]").status;
                (status == 200 ? allowed : status == 429 ? refused : other)++;
            }
        });
    for (auto& client : clients)
        client.join();
    double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
    EXPECT_EQ(other.load(), 0);
    EXPECT_LE(allowed.load(), int(BURST + std::floor(minutes * PER_MINUTE)));
    EXPECT_GE(allowed.load(), int(BURST) - 3 * server::RateLimiter::MaxLease(BURST));
    EXPECT_GT(refused.load(), 0);
}

}  // namespace

OSTRILON_SERVER_SUITE(SharedLimitsTest);

}  // namespace server_test
