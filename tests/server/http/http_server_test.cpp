// The HTTP front end: limits, time-outs, unknown routes, keep-alive and graceful shutdown.
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/server/server_fixture.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTRILON_CLANG_ASAN 1
#endif
#endif
#ifndef OSTRILON_CLANG_ASAN
#define OSTRILON_CLANG_ASAN 0
#endif

namespace server_test {
namespace {

// The read and idle time-outs count on a clock the tests step: a pause of real time never times out,
// and a time-out is reached by moving the clock, not by sleeping across it.
class HttpServerTest : public ServerTest {
protected:
    void Adjust(server::Settings& s) override {
        // Far longer than any test runs: only the stepped clock reaches them.
        s.readTimeoutMs = 30000;
        s.idleTimeoutMs = 600000;
        s.accessLog = tempDir + "/access.log";
        s.trustedProxies = {"127.0.0.1/32"};
    }
    const server::Clock& TimeoutClock() override { return clock; }
    // Moves the clock by `step` at a time (the server may arm its time-out after the first steps)
    // until the connection is closed; what the server sent before closing it.
    std::string StepUntilClosed(IdleConnection& connection, std::chrono::milliseconds step) {
        std::string received;
        for (int i = 0; i < 500; ++i) {
            clock.Advance(step);
            std::string more = connection.Received(10);
            received += more;
            if (more.empty() && connection.Closed(1)) return received;
        }
        ADD_FAILURE() << "still open after 500 steps";
        return received;
    }
    server::ManualClock clock;
};

TEST_P(HttpServerTest, AccessLogHasOneJsonObjectPerRequest) {
    EXPECT_EQ(Send(port, "GET", "/health?secret=1").status, 200);
    EXPECT_EQ(Send(port, "GET", "/nothing").status, 404);
    EXPECT_EQ(Send(port, "GET", "/health", {{"X-Forwarded-For", "198.51.100.4"}}).status, 200);
    // Every line is in the file while the server still runs (a killed process loses none): the
    // line follows its answer, so it is waited for, without a flush or a shutdown.
    std::vector<nlohmann::json> lines;
    for (int tries = 0; tries < 500 && lines.size() < 3; ++tries) {
        if (tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lines.clear();
        std::ifstream in(tempDir + "/access.log");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["method"], "GET");
    EXPECT_EQ(lines[0]["path"], "/health");  // the query (tokens, hashes) is not logged
    EXPECT_EQ(lines[0]["status"], 200);
    EXPECT_EQ(lines[0]["remote"], "127.0.0.1");
    EXPECT_TRUE(lines[0]["ms"].is_number());
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["status"], 404);
    EXPECT_EQ(lines[2]["remote"], "198.51.100.4");  // the client a trusted proxy forwarded for
}

// A second process on a busy port would silently take a share of its traffic: only with reuse-port.
TEST_P(HttpServerTest, APortInUseIsSharedOnlyWhenBothAskForReusePort) {
    auto start = [&](uint16_t onPort, bool reuse, std::string* error) {
        server::Settings other = settings;
        other.listenPort = onPort;
        other.reusePort = reuse;
        other.accessLog = "off";
        auto started = server::App::Create(other, error);
        if (started && !started->Start(error)) started.reset();
        return started;
    };
    std::string error;
    EXPECT_FALSE(start(port, false, &error));
    EXPECT_NE(error.find("--reuse-port"), std::string::npos) << error;
    EXPECT_FALSE(start(port, true, &error)) << "the first server did not agree to share";

    auto first = start(0, true, &error);
    ASSERT_TRUE(first) << error;
    auto second = start(first->Port(), true, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_FALSE(start(first->Port(), false, &error));
    EXPECT_EQ(Send(first->Port(), "GET", "/health").status, 200);
    second->Shutdown();
    second->Wait();
    EXPECT_EQ(Send(first->Port(), "GET", "/health").status, 200) << "the port is still served";
}

TEST_P(HttpServerTest, AnAccessLogFileBelongsToOneProcess) {
    server::Settings other = settings;
    other.listenPort = 0;
    std::string error;
    EXPECT_FALSE(server::App::Create(other, &error)) << "two writers would interleave lines";
    EXPECT_NE(error.find("in use"), std::string::npos) << error;

    other.accessLog = tempDir + "/access.%p.log";
    auto perProcess = server::App::Create(other, &error);
    ASSERT_TRUE(perProcess) << error;
    ASSERT_TRUE(perProcess->Start(&error)) << error;
    EXPECT_EQ(Send(perProcess->Port(), "GET", "/health").status, 200);
    perProcess->Shutdown();
    perProcess->Wait();
    perProcess.reset();
    std::ifstream in(tempDir + "/access." + std::to_string(::getpid()) + ".log");
    std::string line;
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("/health"), std::string::npos) << line;
}

TEST_P(HttpServerTest, UnknownPathIs404AndWrongMethod405) {
    EXPECT_EQ(Send(port, "GET", "/nothing/here").status, 404);
    EXPECT_EQ(Send(port, "GET", "/player/ugc/upload").status, 405);
    EXPECT_EQ(Send(port, "DELETE", "/health").status, 405);
}

TEST_P(HttpServerTest, OversizedBodyAndHeadersAre413) {
    std::string big(8 * 1024, 'x');
    EXPECT_EQ(Send(port, "POST", "/rc/build",
                   {{"Corvane-Token", APP_TOKEN}, {"Content-Type", "application/json"}}, big)
                  .status,
              413);
    EXPECT_EQ(Send(port, "GET", "/health", {{"X-Long", std::string(32 * 1024, 'a')}}).status, 413);
    // A chunked body over the limit is cut off while reading.
    std::string chunked =
        "POST /rc/build HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: "
        "chunked\r\n\r\n2000\r\n" +
        std::string(0x2000, 'a') + "\r\n0\r\n\r\n";
    EXPECT_EQ(SendRaw(port, {chunked}).status, 413);
}

// A started request whose rest comes within the read time-out is served; one whose rest does not
// come is answered 408 once the clock has passed the time-out, and the connection is closed.
TEST_P(HttpServerTest, SlowRequestIs408OnceTheReadTimeOutHasPassed) {
    const std::string head = "GET /health HTTP/1.1\r\nHost: x\r\n";
    IdleConnection inTime(port);
    ASSERT_TRUE(inTime.Write(head));
    clock.Advance(std::chrono::milliseconds(29999));
    ASSERT_TRUE(inTime.Write("Connection: close\r\n\r\n"));
    EXPECT_EQ(ParseAnswer(inTime.Received(5000)).status, 200);

    IdleConnection stalled(port);
    ASSERT_TRUE(stalled.Write(head));
    EXPECT_EQ(stalled.Received(50), "");  // real time passing is no time-out
    EXPECT_EQ(ParseAnswer(StepUntilClosed(stalled, std::chrono::seconds(1))).status, 408);
}

// A connection that sends nothing stays open however long it waits in real time, and is closed
// without an answer once the clock passes the idle time-out.
TEST_P(HttpServerTest, IdleConnectionIsClosedOnceTheIdleTimeOutHasPassed) {
    IdleConnection idle(port);
    ASSERT_TRUE(idle.Connected());
    EXPECT_FALSE(idle.Closed(50));
    EXPECT_EQ(StepUntilClosed(idle, std::chrono::seconds(60)), "");
}

TEST_P(HttpServerTest, MalformedHttpIs400) {
    EXPECT_EQ(SendRaw(port, {"BLAH\r\n\r\n"}).status, 400);
    EXPECT_EQ(SendRaw(port, {"GET /health?x=%zz HTTP/1.1\r\nHost: x\r\n\r\n"}).status, 400);
}

TEST_P(HttpServerTest, KeepAliveServesSeveralRequestsOnOneConnection) {
    std::string one = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";
    std::string last = "GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    HttpAnswer answer = SendRaw(port, {one + one + last});
    EXPECT_EQ(answer.status, 200);
}

TEST_P(HttpServerTest, ExpectContinueIsAnsweredBeforeTheBody) {
    std::string body = "{\"bundleId\": \"b\", \"platform\": \"p\"}";
    std::string head =
        "POST /rc/build HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nCorvane-Token: " +
        std::string(APP_TOKEN) +
        "\r\nExpect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n";
    HttpAnswer answer = SendRaw(port, {head, body}, 100);
    EXPECT_EQ(answer.status, 100);
    EXPECT_NE(answer.body.find("HTTP/1.1 200 OK"), std::string::npos);
}

TEST_P(HttpServerTest, ShutdownLetsAnOpenRequestFinish) {
    // The request's headers arrive, the body comes later; shutdown starts in between.
    std::string body = "{\"bundleId\": \"com.x\", \"platform\": \"linux\"}";
    std::string head =
        "POST /rc/build HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nCorvane-Token: " +
        std::string(APP_TOKEN) + "\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n";
    HttpAnswer answer;
    std::thread client([&] { answer = SendRaw(port, {head, body}, 150); });
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    app->Shutdown();
    client.join();
    EXPECT_EQ(answer.status, 200);
    app->Wait();
    EXPECT_EQ(Send(port, "GET", "/health").status, 0);
}

TEST_P(HttpServerTest, HostileTargetsAndHeadersAreRefusedBeforeAnyRoute) {
    std::string app = "Corvane-Token: " + std::string(APP_TOKEN) + "\r\n";
    struct Case {
        std::string request;
        int status;
    };
    const Case cases[] = {
        // An encoded "/" is not a separator, and NUL never belongs in a path.
        {"GET /player%2Fugc%2Fbrowse?sort_by=time HTTP/1.1\r\nHost: x\r\n" + app + "\r\n", 400},
        {"GET /player/ugc%2fbrowse?sort_by=time HTTP/1.1\r\nHost: x\r\n" + app + "\r\n", 400},
        {"GET /health%00 HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        // Header values must be UTF-8 (the token once reached PostgreSQL, which answered 500).
        {"GET /player/ugc/browse?sort_by=time HTTP/1.1\r\nHost: x\r\n" + app +
             "Social-Token: \xff\xfe\r\n\r\n",
         400},
        {"GET /health HTTP/1.1\r\nHost: x\r\nX-Anything: \xc3\x28\r\n\r\n", 400},
        // A token that is UTF-8 but not of the form the server makes never reaches storage.
        {"POST /player/ugc/me?ex_uid=fb_1 HTTP/1.1\r\nHost: x\r\n" + app +
             "Social-Token: \xc3\xa9t\xc3\xa9\r\n\r\n",
         403},
        // JSON endpoints need a JSON body type; the picture upload needs multipart.
        {"POST /rc/build HTTP/1.1\r\nHost: x\r\n" + app + "Content-Length: 2\r\n\r\n{}", 415},
        {"POST /rc/build HTTP/1.1\r\nHost: x\r\n" + app +
             "Content-Type: text/plain\r\nContent-Length: 2\r\n\r\n{}",
         415},
        {"POST /player/ugc/uploadUgcImage?id=x HTTP/1.1\r\nHost: x\r\n" + app +
             "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}",
         415},
        {"POST /rc/build HTTP/1.1\r\nHost: x\r\n" + app +
             "Content-Type: Application/JSON; charset=utf-8\r\nConnection: close\r\nContent-Length: "
             "34\r\n\r\n"
             "{\"bundleId\": \"b\", \"platform\": \"p\"}",
         200},
        // Requests without a body need no type (the game's vote and list requests).
        {"GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 200},
    };
    for (const Case& c : cases) {
        HttpAnswer answer = SendRaw(port, {c.request});
        EXPECT_EQ(answer.status, c.status) << c.request;
        EXPECT_EQ(answer.headers["x-content-type-options"], "nosniff") << c.request;
    }
}

OSTRILON_SERVER_SUITE(HttpServerTest);

class ConnectionLimitTest : public ServerTest {
protected:
    void Adjust(server::Settings& s) override {
        s.maxConnections = 16;
        s.maxConnectionsPerAddress = 256;  // an eighth of the total at most: 2
        s.trustedProxies = {"127.0.0.9/32"};
    }
    // Waits until the server has counted `count` open connections (accepting runs on its threads).
    void AwaitOpen(size_t count) {
        for (int i = 0; i < 200 && app->Http().OpenConnections() != count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(app->Http().OpenConnections(), count);
    }
};

// One host cannot take more than its share; when every slot is taken a newcomer is still served, and
// the connection idle longest that never sent a request makes room; a trusted proxy has no cap.
TEST_P(ConnectionLimitTest, FullSlotsMakeRoomByClosingTheLongestIdle) {
    // Connections are opened one at a time, each counted before the next, so their ages are in order.
    std::vector<std::unique_ptr<IdleConnection>> idle;
    auto connect = [&](const std::string& source) {
        size_t before = app->Http().OpenConnections();
        idle.push_back(std::make_unique<IdleConnection>(port, source));
        AwaitOpen(before + 1);
    };
    connect("127.0.0.2");
    connect("127.0.0.2");
    // Over its share, an address is refused at once and clearly.
    IdleConnection third(port, "127.0.0.2");
    std::string received = third.Received(1000);
    EXPECT_EQ(ParseAnswer(received).status, 503) << received;
    EXPECT_NE(received.find("too many connections"), std::string::npos);
    // The balancer's address carries many players: eight connections, none refused.
    for (int i = 0; i < 8; ++i)
        connect("127.0.0.9");
    // A kept-alive connection that was served, then five more that never send anything fill it.
    auto served = std::make_unique<IdleConnection>(port, "127.0.0.3");
    ASSERT_TRUE(served->Write("GET /health HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_EQ(ParseAnswer(served->Received(300)).status, 200);
    for (int i = 0; i < 5; ++i)
        connect("127.0.0." + std::to_string(4 + i / 2));
    AwaitOpen(16);
    // Full: each newcomer is served, and the oldest silent connections close in turn, never the
    // served one while a silent one is left.
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0) connect(k == 1 ? "127.0.0.6" : "127.0.0.7");  // fill the slot the newcomer left
        AwaitOpen(16);
        EXPECT_EQ(Send(port, "GET", "/health").status, 200);
        EXPECT_TRUE(idle[k]->Closed(2000)) << k;
        AwaitOpen(15);
    }
    EXPECT_FALSE(served->Closed(100));
    for (size_t k = 3; k < idle.size(); ++k)
        EXPECT_FALSE(idle[k]->Closed(0)) << k;
}

OSTRILON_SERVER_SUITE(ConnectionLimitTest);

class OutOfDescriptorsTest : public ServerTest {
protected:
    void Adjust(server::Settings& s) override { s.threads = 1; }
};

// With no descriptor left, accepting fails again and again while the connection waits in the queue:
// the acceptor must pause between tries instead of spinning, and serve once descriptors are back.
TEST_P(OutOfDescriptorsTest, AcceptBacksOffAndRecovers) {
#if defined(__SANITIZE_ADDRESS__) || OSTRILON_CLANG_ASAN
    // UBSan's vptr check probes memory through a pipe: with no descriptor free anywhere in the
    // process it reports every virtual call as broken. The release build runs this test.
    GTEST_SKIP() << "needs a build without sanitizers (ctest --preset release)";
#endif
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(lowestFree);  // no descriptor number below the limit is free: EMFILE
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    uint64_t failures = app->Http().AcceptFailures();
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_EQ(connected, 0);
    EXPECT_GE(failures, 1u);
    EXPECT_LE(failures, 10u);  // about one try per 100 ms, not thousands
    std::string request = "GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(::send(client, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    timeval tv{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string answer;
    char buffer[1024];
    for (ssize_t n; (n = ::recv(client, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, size_t(n));
    ::close(client);
    EXPECT_EQ(ParseAnswer(answer).status, 200) << answer;
}

OSTRILON_SERVER_SUITE(OutOfDescriptorsTest);

}  // namespace
}  // namespace server_test
