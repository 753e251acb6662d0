// Rate limits over PostgreSQL hold in total across several servers on one database, and a forwarded
// client address is believed only from a trusted proxy.
#include <chrono>
#include <cmath>
#include <functional>

#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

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

}  // namespace

OSTRILON_SERVER_SUITE(SharedLimitsTest);

}  // namespace server_test
