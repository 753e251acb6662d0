// HttpClient against a loopback stub: methods, headers, bodies, statuses, time-outs and refused connections.
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/engine/net/loopback_http_server.h"

namespace {

using nettest::LoopbackHttpServer;
using nettest::RecordedRequest;
using nettest::StubAnswer;

class HttpClientTest : public ::testing::Test {
protected:
    engine::Engine engine;

    /// Runs frames until the response arrives (bounded by real time), as the game would.
    engine::HttpResponse Exchange(engine::HttpRequest request) {
        auto op = engine::SendHttp(std::move(request));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!op->done && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(op->done);
        return op->response;
    }
};

TEST_F(HttpClientTest, PostsRawBodyWithHeadersAndReadsTheAnswer) {
    LoopbackHttpServer server([](const RecordedRequest&) { return StubAnswer{200, "{\"ok\":1}"}; });
    engine::HttpRequest r{.method = "POST", .url = server.Base() + "rc/build", .body = "{\"a\":1}"};
    r.headers = {{"Corvane-Token", "t0k"}, {"Empty-One", ""}};
    auto response = Exchange(r);
    EXPECT_FALSE(response.networkError);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.text, "{\"ok\":1}");
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/rc/build");
    EXPECT_EQ(seen[0].body, "{\"a\":1}");
    EXPECT_EQ(seen[0].Header("Corvane-Token"), "t0k");
    EXPECT_EQ(seen[0].Header("Empty-One"), "");
}

TEST_F(HttpClientTest, MethodsAndMultipart) {
    LoopbackHttpServer server([](const RecordedRequest&) { return StubAnswer{200, ""}; });
    Exchange({.method = "PUT", .url = server.Base() + "u", .body = "x"});
    Exchange({.method = "GET", .url = server.Base() + "g"});
    engine::HttpRequest form{.method = "POST", .url = server.Base() + "m"};
    form.form = {{"file", "JPEGDATA", "shot.jpg", "image/jpeg"}};
    Exchange(form);
    Exchange({.method = "POST", .url = server.Base() + "empty"});
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_NE(seen[2].Header("Content-Type").find("multipart/form-data"), std::string::npos);
    EXPECT_NE(seen[2].body.find("name=\"file\"; filename=\"shot.jpg\""), std::string::npos);
    EXPECT_NE(seen[2].body.find("JPEGDATA"), std::string::npos);
    EXPECT_EQ(seen[3].method, "POST");
    EXPECT_EQ(seen[3].Header("Content-Length"), "0");
}

TEST_F(HttpClientTest, ErrorStatusIsNotANetworkError) {
    LoopbackHttpServer server([](const RecordedRequest&) { return StubAnswer{503, "busy"}; });
    auto response = Exchange({.url = server.Base()});
    EXPECT_FALSE(response.networkError);
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.text, "busy");
}

TEST_F(HttpClientTest, TimeOutAndRefusedConnectionAreNetworkErrors) {
    LoopbackHttpServer slow([](const RecordedRequest&) { return StubAnswer{200, "late", 2.0}; });
    auto timedOut = Exchange({.url = slow.Base(), .timeoutSeconds = 0.2});
    EXPECT_TRUE(timedOut.networkError);
    EXPECT_TRUE(timedOut.timedOut);
    EXPECT_FALSE(timedOut.error.empty());

    int unusedPort = 0;
    {
        LoopbackHttpServer closed([](const RecordedRequest&) { return StubAnswer{}; });
        unusedPort = std::stoi(closed.Base().substr(17));
    }
    auto refused = Exchange({.url = "http://127.0.0.1:" + std::to_string(unusedPort) + "/"});
    EXPECT_TRUE(refused.networkError);
    EXPECT_FALSE(refused.timedOut);
}

TEST_F(HttpClientTest, AnAnswerPastItsBoundEndsAsTooLargeAndOneWithinItArrivesWhole) {
    const std::string body(5000, 'x');
    LoopbackHttpServer server([&](const RecordedRequest&) { return StubAnswer{200, body}; });
    auto large = Exchange({.url = server.Base(), .maxResponseBytes = 4999});
    EXPECT_TRUE(large.networkError);
    EXPECT_TRUE(large.tooLarge);
    EXPECT_TRUE(large.text.empty());
    auto fits = Exchange({.url = server.Base(), .maxResponseBytes = 5000});
    EXPECT_FALSE(fits.networkError);
    EXPECT_EQ(fits.text, body);
}

TEST_F(HttpClientTest, CallbacksRunInAFrameNeverInsideSendAndCancelSkipsThem) {
    LoopbackHttpServer server([](const RecordedRequest&) { return StubAnswer{200, "x"}; });
    auto* client = engine::HttpClient::Current();
    ASSERT_NE(client, nullptr);
    int calls = 0;
    client->Send({.url = "not a url at all"}, [&](const engine::HttpResponse& r) {
        EXPECT_TRUE(r.networkError);
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    auto cancelled = client->Send({.url = server.Base()}, [&](const engine::HttpResponse&) { calls += 100; });
    EXPECT_TRUE(client->Cancel(cancelled));
    for (int i = 0; i < 50 && client->ActiveCount() > 0; ++i)
        engine.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(client->Cancel(cancelled));
}

}  // namespace
