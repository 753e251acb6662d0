// The fixture every server test uses: a server on an ephemeral port over SQLite or PostgreSQL.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <random>
#include <string>

#include "server/app.h"
#include "tests/server/test_client.h"

namespace server_test {

enum class Backend { SQLITE, POSTGRES };

inline constexpr const char* APP_TOKEN = "test-app-token";
inline constexpr const char* SALT = "TestSalt1234";

/// A player of the desktop social service.
struct Player {
    std::string id;
    std::string token;
    std::string name;
    std::string Ex() const { return "fb_" + id; }
};

/// Starts a fresh server (fresh database: a new SQLite file or a new PostgreSQL schema) per test.
/// PostgreSQL tests need OSTRILON_TEST_PG_URL and skip without it. With OSTRILON_TEST_TWO_SERVERS=1
/// a PostgreSQL test gets a second server over the same schema, and the request helpers (Get, Post,
/// Put, Login, Befriend, Play, Upload) send each request to one of the two at random; before each,
/// both servers read the change counts, as they do every second on their own.
class ServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Lets a suite change settings before the server starts.
    virtual void Adjust(server::Settings&) {}
    /// The clock the servers' HTTP time-outs count on (a suite may hand them one it steps).
    virtual const server::Clock& TimeoutClock() { return server::Clock::Steady(); }
    /// The clock the servers' level-page cache counts on.
    virtual const server::Clock& CacheClock() { return server::Clock::Steady(); }

    Headers AppHeaders(const Player* player = nullptr) const;
    HttpAnswer Get(const std::string& target, const Player* player = nullptr);
    HttpAnswer Post(const std::string& target, const std::string& body, const Player* player = nullptr);
    HttpAnswer Put(const std::string& target, const std::string& body, const Player* player = nullptr);

    /// Signs a new account up (display names need not be unique) and returns its first session.
    Player Login(const std::string& name, const std::string& password = "correct horse");
    void Befriend(const Player& a, const Player& b);
    /// Posts the player's attempt (or completion) of a level as the game's analytics do.
    void Play(const Player& player, const std::string& levelId, bool completed = false);
    /// Publishes a level and returns its id (fails the test otherwise).
    static std::string SampleLevelText(int items = 1);
    std::string Upload(const Player& author, const std::string& name, int32_t minBuild = 1,
                       const std::string& text = SampleLevelText(1));
    std::string LevelBody(const Player& author, const std::string& name, const std::string& data,
                          int32_t minBuild) const;
    static nlohmann::json Json(const HttpAnswer& answer);
    /// Votes and plays reach the browse orders at the servers' next rebuild (within a second): this
    /// rebuilds them now on every server and drops the cached answers.
    void RefreshBrowseOrders();
    /// The port of the server for the next helper request (see the class comment).
    uint16_t AnyPort();

    server::Settings settings;
    std::unique_ptr<server::App> app;
    std::unique_ptr<server::App> peer;  ///< the second server, when there is one
    uint16_t port = 0;
    std::mt19937 pick;
    std::string tempDir;
    std::string pgBaseUrl, pgSchema;
};

std::string BackendName(const testing::TestParamInfo<Backend>& info);

}  // namespace server_test

#define OSTRILON_SERVER_SUITE(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                               \
                             testing::Values(server_test::Backend::SQLITE, server_test::Backend::POSTGRES), \
                             server_test::BackendName)
