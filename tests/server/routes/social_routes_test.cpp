// The desktop social identity service: login, Graph-shaped profile and friends, avatars, friend codes.
#include <functional>
#include <map>
#include <thread>

#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

using nlohmann::json;

class SocialRoutesTest : public ServerTest {
protected:
    HttpAnswer Graph(const std::string& target, const Player& player, bool bearer = false) {
        Headers headers = {{"Corvane-Token", APP_TOKEN}};
        std::string url = target;
        if (bearer) {
            headers.emplace_back("Authorization", "Bearer " + player.token);
        } else {
            url += (url.find('?') == std::string::npos ? "?" : "&") + std::string("access_token=") +
                   player.token;
        }
        return Send(port, "GET", url, headers);
    }
};

// An account that signed up an hour ago (sign-ups within one second have no order among them).
server::SocialUser OlderAccount(server::App& app, const std::string& id, const std::string& name,
                                const std::string& password) {
    server::Context& ctx = app.GetContext();
    server::SocialUser user{id, name, "C" + id.substr(id.size() - 7), server::Context::NowSeconds() - 3600};
    EXPECT_TRUE(ctx.storage->CreateSocialUser(user, ctx.passwords->Hash(password)));
    return user;
}

HttpAnswer SocialPost(uint16_t port, const std::string& path, const json& body,
                      const std::string& bearer = "") {
    Headers headers = {{"Content-Type", "application/json"}};
    if (!bearer.empty()) headers.emplace_back("Authorization", "Bearer " + bearer);
    return Send(port, "POST", path, headers, body.dump());
}

TEST_P(SocialRoutesTest, AccountsNeedTheirPasswordAndNamesAreNotUnique) {
    Player first = Login("First", "first secret");
    EXPECT_FALSE(first.token.empty());
    EXPECT_EQ(first.id.find_first_not_of("0123456789"), std::string::npos);
    Player alice{OlderAccount(*app, "1000000000000002", "Alice", "alice's secret").id, "", "Alice"};
    // Someone else may take the same display name; it is another account.
    Player other = Login("Alice", "another secret");
    EXPECT_NE(other.id, alice.id);
    // Knowing the name is not enough any more.
    EXPECT_EQ(SocialPost(port, "/social/login", {{"name", "Alice"}}).status, 400);
    EXPECT_EQ(SocialPost(port, "/social/login", {{"name", "Alice"}, {"password", "guess guess"}}).status,
              401);
    EXPECT_EQ(SocialPost(port, "/social/login", {{"name", "Nobody"}, {"password", "guess guess"}}).status,
              401);
    // The name logs in its first owner; the id works as well.
    for (const json& body : {json{{"name", "Alice"}, {"password", "alice's secret"}},
                             json{{"name", " Alice "}, {"password", "alice's secret"}},
                             json{{"id", alice.id}, {"password", "alice's secret"}}}) {
        HttpAnswer login = SocialPost(port, "/social/login", body);
        ASSERT_EQ(login.status, 200) << body.dump() << login.body;
        EXPECT_EQ(Json(login)["id"], alice.id);
        EXPECT_NE(Json(login)["access_token"], alice.token);
        EXPECT_TRUE(Json(login)["expires_at"].is_number_integer());
    }
    // A later account of the name is told to log in by id, which the game keeps after sign-up.
    HttpAnswer later = SocialPost(port, "/social/login", {{"name", "Alice"}, {"password", "another secret"}});
    EXPECT_EQ(later.status, 401);
    EXPECT_NE(later.body.find("several accounts have this name"), std::string::npos) << later.body;
    EXPECT_EQ(
        Json(SocialPost(port, "/social/login", {{"id", other.id}, {"password", "another secret"}}))["id"],
        other.id);
    // Names are stored in NFC: an NFD spelling signs up and logs in as the same name.
    HttpAnswer zoe =
        SocialPost(port, "/social/signup", {{"name", "Zoe\xCC\x81"}, {"password", "zoe's secret"}});
    ASSERT_EQ(zoe.status, 200) << zoe.body;
    HttpAnswer zoeByName =
        SocialPost(port, "/social/login", {{"name", "Zo\xC3\xA9"}, {"password", "zoe's secret"}});
    ASSERT_EQ(zoeByName.status, 200) << zoeByName.body;
    EXPECT_EQ(app->GetContext().storage->SocialUserById(Json(zoe)["id"])->name, "Zo\xC3\xA9");
    EXPECT_EQ(SocialPost(port, "/social/login", {{"id", alice.id}, {"password", "another secret"}}).status,
              401);
}

TEST_P(SocialRoutesTest, SignUpRefusesBadNamesAndShortPasswords) {
    struct Case {
        json body;
        int status;
    };
    const Case cases[] = {
        {{{"name", "Bob"}, {"password", "short"}}, 400},
        {{{"name", "Bob"}}, 400},
        {{{"password", "long enough"}}, 400},
        {{{"name", ""}, {"password", "long enough"}}, 400},
        {{{"name", "Bob\u202Egnp.exe"}, {"password", "long enough"}}, 400},  // right-to-left override
        {{{"name", std::string("Bob\0Admin", 9)}, {"password", "long enough"}}, 400},
        {{{"name", std::string(31, 'b')}, {"password", "long enough"}}, 400},
        {{{"name", "Bob"}, {"password", std::string(300, 'p')}}, 400},
        {{{"name", "Bob"}, {"password", 12345678}}, 400},
        {{{"name", "Bob"}, {"password", "long enough"}}, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SocialPost(port, "/social/signup", c.body).status, c.status) << c.body.dump();
    EXPECT_EQ(Send(port, "POST", "/social/signup", {{"Content-Type", "application/json"}}, "nope").status,
              400);
}

TEST_P(SocialRoutesTest, LogOutAndPasswordChangeEndSessions) {
    Player alice = Login("Alice", "first password");
    std::string second =
        Json(SocialPost(port, "/social/login", {{"id", alice.id}, {"password", "first password"}}))
            .value("access_token", "");
    auto meStatus = [&](const std::string& token) {
        return Send(port, "GET", "/graph/me?access_token=" + token, {{"Corvane-Token", APP_TOKEN}}).status;
    };
    ASSERT_EQ(meStatus(alice.token), 200);
    ASSERT_EQ(meStatus(second), 200);
    EXPECT_EQ(SocialPost(port, "/social/logout", json::object(), alice.token).status, 200);
    EXPECT_EQ(meStatus(alice.token), 401);
    EXPECT_EQ(SocialPost(port, "/social/logout", json::object(), alice.token).status, 401);
    EXPECT_EQ(meStatus(second), 200);
    // A wrong current password changes nothing.
    EXPECT_EQ(SocialPost(port, "/social/password",
                         {{"password", "not it at all"}, {"new_password", "second password"}}, second)
                  .status,
              401);
    EXPECT_EQ(meStatus(second), 200);
    HttpAnswer changed =
        SocialPost(port, "/social/password",
                   {{"password", "first password"}, {"new_password", "second password"}}, second);
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(meStatus(second), 401);
    EXPECT_EQ(meStatus(Json(changed).value("access_token", "")), 200);
    EXPECT_EQ(SocialPost(port, "/social/login", {{"id", alice.id}, {"password", "first password"}}).status,
              401);
    EXPECT_EQ(SocialPost(port, "/social/login", {{"id", alice.id}, {"password", "second password"}}).status,
              200);
}

TEST_P(SocialRoutesTest, GraphMeAnswersTheAskedFields) {
    Player alice = Login("Alice");
    HttpAnswer me = Graph("/graph/me?fields=id,name,email,picture{url}", alice);
    ASSERT_EQ(me.status, 200) << me.body;
    json profile = Json(me);
    EXPECT_EQ(profile["id"], alice.id);
    EXPECT_EQ(profile["name"], "Alice");
    EXPECT_TRUE(profile["email"].is_string());
    std::string url = profile["picture"]["data"]["url"];
    EXPECT_EQ(url, app->GetContext().publicUrl + "graph/" + alice.id + "/picture");
    EXPECT_EQ(Json(Graph("/graph/me?fields=id,name", alice, true)),
              (json{{"id", alice.id}, {"name", "Alice"}}));
    EXPECT_EQ(Send(port, "GET", "/graph/me?access_token=bogus", {{"Corvane-Token", APP_TOKEN}}).status, 401);
}

TEST_P(SocialRoutesTest, FriendCodesMakeMutualFriends) {
    Player alice = Login("Alice"), bob = Login("Bob"), carol = Login("Carol");
    EXPECT_EQ(Json(Graph("/graph/me/friends?fields=picture{url},name", alice))["data"].size(), 0u);
    Befriend(alice, bob);
    Befriend(carol, alice);
    json friends = Json(Graph("/graph/me/friends?fields=picture{url},name", alice))["data"];
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]["id"], bob.id);
    EXPECT_EQ(friends[0]["name"], "Bob");
    EXPECT_TRUE(friends[0]["picture"]["data"]["url"].is_string());
    EXPECT_EQ(friends[1]["id"], carol.id);
    json bobs = Json(Graph("/graph/me/friends", bob))["data"];
    ASSERT_EQ(bobs.size(), 1u);
    EXPECT_EQ(bobs[0]["id"], alice.id);
    // Own code and unknown codes.
    Headers headers = {{"Corvane-Token", APP_TOKEN},
                       {"Authorization", "Bearer " + alice.token},
                       {"Content-Type", "application/json"}};
    std::string code = Json(Send(port, "GET", "/social/me/code", headers))["code"];
    EXPECT_EQ(Send(port, "POST", "/social/friends/add", headers, json{{"code", code}}.dump()).status, 400);
    EXPECT_EQ(Send(port, "POST", "/social/friends/add", headers, json{{"code", "ZZZZZZZZ"}}.dump()).status,
              404);
}

TEST_P(SocialRoutesTest, AvatarIsAPng) {
    Player alice = Login("Alice");
    HttpAnswer picture = Send(port, "GET", "/graph/" + alice.id + "/picture?access_token=" + alice.token);
    ASSERT_EQ(picture.status, 200);
    EXPECT_EQ(picture.headers["content-type"], "image/png");
    EXPECT_EQ(picture.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(Send(port, "GET", "/graph/999/picture").status, 404);
}

OSTRILON_SERVER_SUITE(SocialRoutesTest);

class SocialLimitsTest : public ServerTest {
protected:
    void Adjust(server::Settings& s) override {
        s.rateLimits = true;
        s.trustedProxies = {"127.0.0.1/32"};  // so a test can speak for several client addresses
    }
    // A log-in (or another account request) from the client `from`.
    HttpAnswer From(const std::string& from, const std::string& path, const json& body,
                    const std::string& bearer = "") {
        Headers headers = {{"Content-Type", "application/json"}, {"X-Forwarded-For", from}};
        if (!bearer.empty()) headers.emplace_back("Authorization", "Bearer " + bearer);
        return Send(port, "POST", path, headers, body.dump());
    }
    // Sends `count` requests at once and tallies their statuses.
    std::map<int, int> AllAtOnce(int count, const std::function<HttpAnswer()>& send) {
        std::vector<int> statuses(size_t(count), 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([&, i] { statuses[size_t(i)] = send().status; });
        for (auto& thread : threads)
            thread.join();
        std::map<int, int> tally;
        for (int status : statuses)
            ++tally[status];
        return tally;
    }
};

TEST_P(SocialLimitsTest, ParallelGuessesAreChargedBeforeTheyAreChecked) {
    Player alice = Login("Alice", "right password");
    json wrong = {{"id", alice.id}, {"password", "wrong password"}};
    auto guesses = AllAtOnce(200, [&] { return From("198.51.100.7", "/social/login", wrong); });
    // Ten failures from one address per account, however many arrive together; the rest wait.
    EXPECT_LE(guesses[401], 10);
    EXPECT_EQ(guesses[401] + guesses[429], 200);
    EXPECT_EQ(
        From("198.51.100.7", "/social/login", {{"id", alice.id}, {"password", "right password"}}).status,
        429);
    // The password change is charged the same way.
    json change = {{"password", "wrong password"}, {"new_password", "next password"}};
    auto changes =
        AllAtOnce(60, [&] { return From("198.51.100.8", "/social/password", change, alice.token); });
    EXPECT_LE(changes[401], 10);
    EXPECT_EQ(changes[401] + changes[429], 60);
    // Right passwords cost nothing: the owner logs in again and again.
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(
            From("203.0.113.5", "/social/login", {{"id", alice.id}, {"password", "right password"}}).status,
            200)
            << i;
}

TEST_P(SocialLimitsTest, AGuesserNeitherLocksOutNorDisplacesTheOwner) {
    // The owner signed up first; then four more accounts took the same name.
    server::SocialUser owner = OlderAccount(*app, "1000000000000001", "Victim", "owner's password");
    std::vector<std::string> socks;
    for (int i = 0; i < 4; ++i) {
        HttpAnswer made = From("198.51.100." + std::to_string(20 + i), "/social/signup",
                               {{"name", "Victim"}, {"password", "sock password"}});
        ASSERT_EQ(made.status, 200) << made.body;
        socks.push_back(Json(made)["id"]);
    }
    // Guesses from one address use up that address's share of the account, not the owner's.
    int limited = 0;
    for (int i = 0; i < 15; ++i)
        limited +=
            From("198.51.100.7", "/social/login", {{"id", owner.id}, {"password", "guess guess"}}).status ==
            429;
    EXPECT_GE(limited, 5);
    for (const json& body : {json{{"id", owner.id}, {"password", "owner's password"}},
                             json{{"name", "Victim"}, {"password", "owner's password"}}}) {
        HttpAnswer login = From("203.0.113.5", "/social/login", body);
        ASSERT_EQ(login.status, 200) << body.dump() << login.body;
        EXPECT_EQ(Json(login)["id"], owner.id);
    }
    // The name means its first owner; the others are told to use their id.
    HttpAnswer byName =
        From("203.0.113.6", "/social/login", {{"name", "Victim"}, {"password", "sock password"}});
    EXPECT_EQ(byName.status, 401);
    EXPECT_NE(Json(byName).value("error", "").find("account id"), std::string::npos) << byName.body;
    EXPECT_EQ(From("203.0.113.6", "/social/login", {{"id", socks[0]}, {"password", "sock password"}}).status,
              200);
}

TEST_P(SocialLimitsTest, AnIpv6SubscriberIsOneAddress) {
    // Ten sign-ups per address: the addresses of one /64 share them, the next /64 has its own.
    int made = 0;
    for (int i = 1; i <= 12; ++i)
        made += From("2001:db8:1:2::" + std::to_string(i), "/social/signup",
                     {{"name", "P" + std::to_string(i)}, {"password", "long enough"}})
                    .status == 200;
    EXPECT_EQ(made, 10);
    EXPECT_EQ(From("2001:db8:1:3::1", "/social/signup", {{"name", "Q"}, {"password", "long enough"}}).status,
              200);
}

TEST_P(SocialLimitsTest, FailedLogInsAndSignUpsAreLimited) {
    Player alice = Login("Alice", "right password");
    int refused = 0;
    for (int i = 0; i < 12; ++i) {
        int status =
            SocialPost(port, "/social/login", {{"id", alice.id}, {"password", "wrong password"}}).status;
        EXPECT_TRUE(status == 401 || status == 429) << status;
        refused += status == 429;
    }
    EXPECT_GE(refused, 1);
    // Once the account's failures are used up, even the right password waits.
    HttpAnswer blocked =
        SocialPost(port, "/social/login", {{"id", alice.id}, {"password", "right password"}});
    EXPECT_EQ(blocked.status, 429);
    EXPECT_EQ(blocked.headers["retry-after"], "60");
    // Ten accounts from one address, then no more for a while (one was made above).
    int made = 1;
    for (int i = 0; i < 12; ++i)
        made += SocialPost(port, "/social/signup",
                           {{"name", "P" + std::to_string(i)}, {"password", "long enough"}})
                    .status == 200;
    EXPECT_EQ(made, 10);
}

OSTRILON_SERVER_SUITE(SocialLimitsTest);

}  // namespace
}  // namespace server_test
