// ServerRequests: one callback per request, cancelled ones included, none once the owner is gone.
#include "game/services/server_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "tests/engine/net/loopback_http_server.h"

namespace {

using Corvane::ServerOutcome;
using Corvane::ServerRequests;
using Corvane::ServerResult;

TEST(ServerRequestsTest, WithoutAnEngineTheCallbackSaysOfflineOnce) {
    ServerRequests requests;
    int calls = 0;
    requests.Send({.url = "http://127.0.0.1:9/"}, [&](const ServerResult& r) {
        ++calls;
        EXPECT_EQ(r.outcome, ServerOutcome::OFFLINE);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(requests.PendingCount(), 0u);
}

TEST(ServerRequestsTest, CancelAllEndsTheRunningOnesOnceEachAndNotThoseTheirCallbacksStart) {
    engine::Engine engine;
    nettest::LoopbackHttpServer server(
        [](const nettest::RecordedRequest&) {
            return nettest::StubAnswer{200, "ok"};
        },
        true);
    auto requests = std::make_unique<ServerRequests>();
    std::vector<ServerOutcome> seen;
    ServerRequests::Id again = 0;
    requests->Send({.url = server.Base() + "a"}, [&](const ServerResult& r) {
        seen.push_back(r.outcome);
        again = requests->Send({.url = server.Base() + "b"},
                               [&](const ServerResult& b) { seen.push_back(b.outcome); });
    });
    const ServerRequests::Id second = requests->Send(
        {.url = server.Base() + "c"}, [&](const ServerResult& r) { seen.push_back(r.outcome); });
    requests->CancelAll();
    EXPECT_EQ(seen, (std::vector{ServerOutcome::CANCELLED, ServerOutcome::CANCELLED}));
    EXPECT_FALSE(requests->IsPending(second));
    EXPECT_FALSE(requests->Cancel(second)) << "an ended request cannot be cancelled again";
    ASSERT_TRUE(requests->IsPending(again));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (requests->IsPending(again) && std::chrono::steady_clock::now() < until) {
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), ServerOutcome::SUCCESS);

    // A request whose owner is gone ends without its callback.
    bool late = false;
    requests->Send({.url = server.Base() + "d"}, [&](const ServerResult&) { late = true; });
    requests.reset();
    for (int i = 0; i < 200; ++i) {
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(late);
}

}  // namespace
