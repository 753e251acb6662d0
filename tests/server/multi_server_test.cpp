// Two server processes over one PostgreSQL database (this test's own and a child running the server
// binary): concurrent writes never answer 500, no cloud save is lost, changes are heard at once.
#include <chrono>
#include <functional>
#include <latch>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "formats/base64.h"
#include "formats/request_hash.h"
#include "server/save_merge.h"
#include "server/storage/sql_connection.h"
#include "tests/server/server_fixture.h"
#include "tests/server/server_process.h"

namespace server_test {
namespace {

using nlohmann::json;

class MultiServerTest : public ServerTest {
protected:
    /// A second server process over the same database, on a port of its own.
    std::unique_ptr<ServerProcess> StartAnother() {
        std::vector<std::string> args = {"--db",
                                         settings.db,
                                         "--public-url",
                                         settings.publicUrl,
                                         "--salt",
                                         SALT,
                                         "--app-token",
                                         APP_TOKEN,
                                         "--threads",
                                         "4",
                                         "--access-log",
                                         "off",
                                         "--rate-limits",
                                         "off",
                                         "--password-passes",
                                         "1",
                                         "--password-memory-kib",
                                         "8"};
        auto started = std::make_unique<ServerProcess>(OSTRILON_SERVER_BINARY, args);
        EXPECT_TRUE(started->Running()) << started->Log();
        if (!started->Running()) started.reset();
        return started;
    }
    std::string CodeOf(const Player& player) {
        Headers headers = AppHeaders();
        headers.emplace_back("Authorization", "Bearer " + player.token);
        return Json(Send(port, "GET", "/social/me/code", headers)).value("code", "");
    }
};

// Runs `a` and `b` on two threads released at the same moment, `rounds` times.
void AtOnce(int rounds, const std::function<void(int)>& a, const std::function<void(int)>& b) {
    for (int round = 0; round < rounds; ++round) {
        std::latch start(2);
        std::thread other([&] {
            start.arrive_and_wait();
            b(round);
        });
        start.arrive_and_wait();
        a(round);
        other.join();
    }
}

TEST_P(MultiServerTest, OnePlayerPostingPlaysInOppositeOrdersThroughTwoServersNeverGets500) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "SQLite serves one process";
    auto second = StartAnother();
    ASSERT_TRUE(second);
    Player author = Login("Author");
    std::vector<std::string> levels;
    for (int i = 0; i < 20; ++i)
        levels.push_back(Upload(author, "Level " + std::to_string(i)));
    auto events = [&](bool reversed, bool completed) {
        json list = json::array();
        for (int i = 0; i < 20; ++i)
            list.push_back({{"name", completed ? "ugc_completed" : "ugc_attempt"},
                            {"value", levels[size_t(reversed ? 19 - i : i)]},
                            {"time", "2026-01-01"}});
        return list.dump();
    };
    std::vector<Player> players;
    for (int round = 0; round < 20; ++round)
        players.push_back(Login("Player " + std::to_string(round)));
    std::map<int, int> statuses;
    std::mutex statusMutex;
    auto post = [&](uint16_t on, int round, bool reversed) {
        // Attempts insert the play rows, completions then change the same rows: both lock them.
        for (bool completed : {false, true}) {
            int status = Send(on, "POST", "/analytics/events", AppHeaders(&players[size_t(round)]),
                              events(reversed, completed))
                             .status;
            std::lock_guard lock(statusMutex);
            ++statuses[status];
        }
    };
    AtOnce(
        20, [&](int round) { post(port, round, false); },
        [&](int round) { post(second->Port(), round, true); });
    EXPECT_EQ(statuses, (std::map<int, int>{{200, 80}}));
    // Each player counted once per level, whichever post got there first.
    EXPECT_EQ(app->GetContext().storage->GetLevel(levels[7])->plays, 20);
    EXPECT_EQ(app->GetContext().storage->GetLevel(levels[7])->completions, 20);
}

TEST_P(MultiServerTest, TwoPlayersAddingEachOtherAtOnceThroughTwoServersBothSucceed) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "SQLite serves one process";
    auto second = StartAnother();
    ASSERT_TRUE(second);
    std::map<int, int> statuses;
    std::mutex statusMutex;
    auto add = [&](uint16_t on, const Player& who, const std::string& code) {
        Headers headers = AppHeaders();
        headers.emplace_back("Authorization", "Bearer " + who.token);
        int status = Send(on, "POST", "/social/friends/add", headers, json{{"code", code}}.dump()).status;
        std::lock_guard lock(statusMutex);
        ++statuses[status];
    };
    for (int round = 0; round < 30; ++round) {
        Player a = Login("A" + std::to_string(round)), b = Login("B" + std::to_string(round));
        std::string codeA = CodeOf(a), codeB = CodeOf(b);
        AtOnce(
            1, [&](int) { add(port, a, codeB); }, [&](int) { add(second->Port(), b, codeA); });
        auto friends = app->GetContext().storage->Friends(a.id);
        ASSERT_EQ(friends.size(), 1u);
        EXPECT_EQ(friends[0].id, b.id);
        EXPECT_EQ(app->GetContext().storage->Friends(b.id).size(), 1u);
    }
    EXPECT_EQ(statuses, (std::map<int, int>{{200, 60}}));
}

// Two devices of one account pushing at the same moment through two servers: with versions one is
// refused and pushes again after merging, without them the server merges; no round loses a push
// that was answered "saved".
TEST_P(MultiServerTest, TwoDevicesPushingAtOnceThroughTwoServersLoseNoSave) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "SQLite serves one process";
    auto second = StartAnother();
    ASSERT_TRUE(second);
    Player alice = Login("Alice");
    json base = {{"cvUid", "cv"}, {"facebookId", alice.id}, {"bundleId", "game"}};
    auto fetch = [&] {
        return Json(Send(port, "POST", "/player/data/fetch", AppHeaders(&alice), base.dump()));
    };
    auto push = [&](uint16_t on, const std::string& text, std::optional<int64_t> version) {
        json body = base;
        body["data"] = formats::EncodeBase64(text);
        if (version) body["version"] = *version;
        return Send(on, "POST", "/player/data/save", AppHeaders(&alice), body.dump());
    };
    for (bool versioned : {true, false}) {
        for (int round = 0; round < 20; ++round) {
            int64_t version = fetch().value("version", 0);
            std::string phone = "P" + std::to_string(round) + " 1\n",
                        tablet = "T" + std::to_string(round) + " 2\n";
            HttpAnswer a, b;
            std::optional<int64_t> named = versioned ? std::optional<int64_t>(version) : std::nullopt;
            AtOnce(
                1, [&](int) { a = push(port, phone, named); },
                [&](int) { b = push(second->Port(), tablet, named); });
            if (versioned) {
                // Exactly one was based on the current version; the other merges and pushes again.
                ASSERT_EQ(std::multiset<int>({a.status, b.status}), (std::multiset<int>{200, 409}))
                    << a.body << b.body;
                HttpAnswer& refused = a.status == 409 ? a : b;
                json current = Json(refused);
                std::string merged =
                    server::MergeSaveTexts(formats::DecodeBase64(current.value("data", "")).value_or(""),
                                           a.status == 409 ? phone : tablet);
                EXPECT_EQ(push(port, merged, current["version"].get<int64_t>()).status, 200);
            } else {
                EXPECT_EQ(a.status, 200) << a.body;
                EXPECT_EQ(b.status, 200) << b.body;
            }
            std::string text = formats::DecodeBase64(fetch().value("data", "")).value_or("");
            EXPECT_NE(text.find(phone), std::string::npos) << "round " << round << ": " << text;
            EXPECT_NE(text.find(tablet), std::string::npos) << "round " << round << ": " << text;
        }
        // The next pass starts from an empty record.
        base["bundleId"] = "game2";
    }
}

// The other server hears of a log-out, a password change and a level update at once; while its
// listening connection is lost it polls, and once it listens again it hears at once again.
TEST_P(MultiServerTest, ChangesThroughOneServerAreHeardByTheOtherAtOnce) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "SQLite serves one process";
    auto second = StartAnother();
    ASSERT_TRUE(second);
    const uint16_t other = second->Port();
    auto bearer = [&](const Player& p) {
        Headers headers = AppHeaders();
        headers.emplace_back("Authorization", "Bearer " + p.token);
        return headers;
    };
    auto code = [&](const Player& p) { return Send(other, "GET", "/social/me/code", bearer(p)).status; };
    // How long, after `change` was answered, the other server still took the session; -1 when it
    // still does after `limit`.
    auto refusedAfter = [&](const Player& p, const std::function<void()>& change,
                            std::chrono::milliseconds limit) {
        EXPECT_EQ(code(p), 200);  // cached on the other server
        change();
        auto start = std::chrono::steady_clock::now();
        while (code(p) == 200) {
            if (std::chrono::steady_clock::now() - start > limit) return int64_t(-1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return int64_t(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
    };
    auto logout = [&](const Player& p) {
        return [&, p] { ASSERT_EQ(Send(port, "POST", "/social/logout", bearer(p), "{}").status, 200); };
    };
    constexpr std::chrono::milliseconds AT_ONCE{100};

    Player alice = Login("Alice");
    int64_t loggedOut = refusedAfter(alice, logout(alice), AT_ONCE);
    RecordProperty("logout_seen_ms", std::to_string(loggedOut));
    EXPECT_GE(loggedOut, 0) << "a log-out through one server must end the session on the other within 100 ms";

    Player bob = Login("Bob");
    auto changePassword = [&] {
        HttpAnswer changed =
            Send(port, "POST", "/social/password", bearer(bob),
                 json{{"password", "correct horse"}, {"new_password", "battery staple"}}.dump());
        ASSERT_EQ(changed.status, 200) << changed.body;
    };
    EXPECT_GE(refusedAfter(bob, changePassword, AT_ONCE), 0)
        << "a password change ends every earlier session";

    // A level renamed through one server: the other's cached browse answer is dropped...
    std::string id = Upload(bob = Login("Bob"), "Before");
    const std::string browse =
        "/player/ugc/browse?sort_by=time&min_build=9&page=0&size=10&category_name=protect";
    auto firstName = [&] {
        json content = Json(Send(other, "GET", browse, AppHeaders()))["data"]["content"];
        return content.empty() ? std::string() : content[0].value("name", "");
    };
    // The upload itself is announced too: the other server may need those milliseconds to list it.
    auto uploaded = std::chrono::steady_clock::now();
    while (firstName() != "Before" && std::chrono::steady_clock::now() - uploaded < AT_ONCE)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(firstName(), "Before");
    auto pageShows = [&](const std::string& name) {
        return Send(other, "GET", "/level/" + id).body.find(name) != std::string::npos;
    };
    ASSERT_TRUE(pageShows("Before"));
    ASSERT_EQ(Send(port, "PUT", "/player/ugc/update?id=" + id + "&h=" + formats::LevelHash(id, SALT),
                   AppHeaders(&bob), LevelBody(bob, "After", formats::EncodeBase64(SampleLevelText(1)), 1))
                  .status,
              200);
    auto start = std::chrono::steady_clock::now();
    while (firstName() != "After" && std::chrono::steady_clock::now() - start < AT_ONCE)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(firstName(), "After");
    // ...and so is its cached page.
    while (!pageShows("After") && std::chrono::steady_clock::now() - start < AT_ONCE)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(pageShows("After"));

    // The listening connections are cut: the other server polls meanwhile, then listens again.
    auto admin = server::OpenPostgresConnection(pgBaseUrl);
    const std::string listeners =
        "FROM pg_stat_activity WHERE application_name = 'ostrilon_changes:" + pgSchema + "'";
    admin->ExecScript("SELECT pg_terminate_backend(pid) " + listeners);
    Player carol = Login("Carol");
    EXPECT_GE(refusedAfter(carol, logout(carol), 10 * server::Context::CHANGE_POLL), 0)
        << "the poll is the fallback";
    for (int tries = 0; tries < 200; ++tries) {
        if (admin->Exec("listeners", "SELECT count(*) " + listeners, {}).rows.at(0).at(0) == "2") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Player dave = Login("Dave");
    EXPECT_GE(refusedAfter(dave, logout(dave), AT_ONCE), 0)
        << "listening again after the connection came back";
}

}  // namespace

OSTRILON_SERVER_SUITE(MultiServerTest);

}  // namespace server_test
