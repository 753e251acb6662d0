// Several servers over one PostgreSQL database: concurrent writes through two of them never answer
// 500 for a deadlock.
#include <functional>
#include <latch>
#include <map>
#include <mutex>
#include <thread>

#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

using nlohmann::json;

class MultiServerTest : public ServerTest {
protected:
    /// Another server over the same database, on a port of its own.
    std::unique_ptr<server::App> StartAnother() {
        server::Settings other = settings;
        other.listenPort = 0;
        std::string error;
        auto started = server::App::Create(other, &error);
        EXPECT_TRUE(started) << error;
        if (started && !started->Start(&error)) {
            ADD_FAILURE() << error;
            started.reset();
        }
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

}  // namespace

OSTRILON_SERVER_SUITE(MultiServerTest);

}  // namespace server_test
