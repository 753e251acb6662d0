// Server fixture: settings, fresh databases, login and upload helpers.
#include "tests/server/server_fixture.h"

#include <filesystem>

#include "formats/base64.h"
#include "server/ids.h"
#include "server/storage/sql_connection.h"

namespace server_test {

std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLITE ? "SQLite" : "PostgreSQL";
}

void ServerTest::SetUp() {
    std::string error;
    auto parsed = server::ParseSettings(
        {"--app-token", APP_TOKEN, "--salt", SALT}, [](const char*) -> const char* { return nullptr; },
        &error);
    ASSERT_TRUE(parsed) << error;
    settings = *parsed;
    char pattern[] = "/tmp/ostrilon-server-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    tempDir = pattern;
    settings.dataDir = tempDir;
    settings.listenPort = 0;
    settings.threads = 4;
    settings.accessLog = "off";
    settings.rateLimits = false;
    settings.salt = SALT;
    settings.appTokens = {APP_TOKEN};
    settings.latestBuild = 42;
    // The cheapest Argon2id cost: tests make many accounts.
    settings.passwordPasses = 1;
    settings.passwordMemoryKib = 8;
    if (GetParam() == Backend::SQLITE) {
        settings.db = "sqlite:" + tempDir + "/server.sqlite";
    } else {
        const char* url = std::getenv("OSTRILON_TEST_PG_URL");
        if (!url || !*url)
            GTEST_SKIP()
                << "OSTRILON_TEST_PG_URL is not set: PostgreSQL tests skipped (scripts/test.sh starts a "
                   "throw-away cluster with scripts/pg_cluster.sh and sets it)";
        pgBaseUrl = url;
        pgSchema = "t_" + server::RandomCode(12);
        for (char& c : pgSchema)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        server::OpenPostgresConnection(pgBaseUrl)->ExecScript("CREATE SCHEMA " + pgSchema);
        settings.db = pgBaseUrl + (pgBaseUrl.find('?') == std::string::npos ? "?" : "&") +
                      "options=-csearch_path%3D" + pgSchema;
        settings.publicUrl = "http://ostrilon.test/";
    }
    Adjust(settings);
    app = server::App::Create(settings, &error, TimeoutClock(), CacheClock());
    ASSERT_TRUE(app) << error;
    ASSERT_TRUE(app->Start(&error)) << error;
    port = app->Port();
    const char* two = std::getenv("OSTRILON_TEST_TWO_SERVERS");
    if (GetParam() == Backend::POSTGRES && two && std::string(two) == "1") {
        server::Settings second = settings;
        second.accessLog = "off";  // the file belongs to the first
        peer = server::App::Create(second, &error, TimeoutClock(), CacheClock());
        ASSERT_TRUE(peer) << error;
        ASSERT_TRUE(peer->Start(&error)) << error;
        unsigned seed = std::random_device{}();
        pick.seed(seed);
        RecordProperty("server_pick_seed", std::to_string(seed));
    }
}

uint16_t ServerTest::AnyPort() {
    if (!peer) return port;
    app->PollChanges();
    peer->PollChanges();
    return pick() % 2 ? peer->Port() : port;
}

void ServerTest::RefreshBrowseOrders() {
    for (server::App* server : {app.get(), peer.get()}) {
        if (!server) continue;
        server->GetContext().browseIndex->Refresh();
        server->GetContext().browseCache.Invalidate();
    }
}

void ServerTest::TearDown() {
    peer.reset();
    app.reset();
    if (!pgSchema.empty())
        server::OpenPostgresConnection(pgBaseUrl)->ExecScript("DROP SCHEMA " + pgSchema + " CASCADE");
    if (!tempDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir, ec);
    }
}

Headers ServerTest::AppHeaders(const Player* player) const {
    Headers headers = {{"Corvane-Token", APP_TOKEN}, {"Content-Type", "application/json"}};
    if (player) headers.emplace_back("Social-Token", player->token);
    return headers;
}

HttpAnswer ServerTest::Get(const std::string& target, const Player* player) {
    return Send(AnyPort(), "GET", target, AppHeaders(player));
}

HttpAnswer ServerTest::Post(const std::string& target, const std::string& body, const Player* player) {
    return Send(AnyPort(), "POST", target, AppHeaders(player), body);
}

HttpAnswer ServerTest::Put(const std::string& target, const std::string& body, const Player* player) {
    return Send(AnyPort(), "PUT", target, AppHeaders(player), body);
}

nlohmann::json ServerTest::Json(const HttpAnswer& answer) {
    auto value = nlohmann::json::parse(answer.body, nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << "not JSON: " << answer.body;
    return value;
}

Player ServerTest::Login(const std::string& name, const std::string& password) {
    HttpAnswer answer = Send(AnyPort(), "POST", "/social/signup", {{"Content-Type", "application/json"}},
                             nlohmann::json{{"name", name}, {"password", password}}.dump());
    EXPECT_EQ(answer.status, 200) << answer.body;
    auto json = Json(answer);
    return Player{json.value("id", ""), json.value("access_token", ""), name};
}

void ServerTest::Befriend(const Player& a, const Player& b) {
    Headers headers = AppHeaders();
    headers.emplace_back("Authorization", "Bearer " + b.token);
    auto code = Json(Send(AnyPort(), "GET", "/social/me/code", headers)).value("code", "");
    headers.back().second = "Bearer " + a.token;
    HttpAnswer added =
        Send(AnyPort(), "POST", "/social/friends/add", headers, nlohmann::json{{"code", code}}.dump());
    EXPECT_EQ(added.status, 200) << added.body;
}

void ServerTest::Play(const Player& player, const std::string& levelId, bool completed) {
    nlohmann::json events = nlohmann::json::array({{{"name", completed ? "ugc_completed" : "ugc_attempt"},
                                                    {"value", levelId},
                                                    {"time", "2026-01-01"}}});
    HttpAnswer answer = Post("/analytics/events", events.dump(), &player);
    EXPECT_EQ(answer.status, 200) << answer.body;
}

std::string ServerTest::SampleLevelText(int items) {
    std::string text = "1\n0 -2.5 0\n";
    for (int i = 0; i < items; ++i)
        text += "PlatformRectangle " + std::to_string(i) + ",5 1 0 2 1 0 0 90\n";
    return text;
}

std::string ServerTest::LevelBody(const Player& author, const std::string& name, const std::string& data,
                                  int32_t minBuild) const {
    return nlohmann::ordered_json{{"cvUid", "cv-" + author.id},
                                  {"externalUserId", author.Ex()},
                                  {"name", name},
                                  {"creatorName", author.name},
                                  {"data", data},
                                  {"platform", "linux"},
                                  {"minBuild", minBuild}}
        .dump();
}

std::string ServerTest::Upload(const Player& author, const std::string& name, int32_t minBuild,
                               const std::string& text) {
    HttpAnswer answer = Post("/player/ugc/upload?category_name=protect",
                             LevelBody(author, name, formats::EncodeBase64(text), minBuild), &author);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return Json(answer)["data"].value("id", "");
}

}  // namespace server_test
