// The desktop social identity service: login, Graph-shaped profile and friends, avatars, friend codes.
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

HttpAnswer SocialPost(uint16_t port, const std::string& path, const json& body,
                      const std::string& bearer = "") {
    Headers headers = {{"Content-Type", "application/json"}};
    if (!bearer.empty()) headers.emplace_back("Authorization", "Bearer " + bearer);
    return Send(port, "POST", path, headers, body.dump());
}

TEST_P(SocialRoutesTest, AccountsNeedTheirPasswordAndNamesAreNotUnique) {
    Player alice = Login("Alice", "alice's secret");
    EXPECT_FALSE(alice.token.empty());
    EXPECT_EQ(alice.id.find_first_not_of("0123456789"), std::string::npos);
    // Someone else may take the same display name; it is another account.
    Player other = Login("Alice", "another secret");
    EXPECT_NE(other.id, alice.id);
    // Knowing the name is not enough any more.
    EXPECT_EQ(SocialPost(port, "/social/login", {{"name", "Alice"}}).status, 400);
    EXPECT_EQ(SocialPost(port, "/social/login", {{"name", "Alice"}, {"password", "guess guess"}}).status,
              401);
    EXPECT_EQ(SocialPost(port, "/social/login", {{"name", "Nobody"}, {"password", "guess guess"}}).status,
              401);
    // The password picks the account among those of that name; the id works as well.
    for (const json& body : {json{{"name", "Alice"}, {"password", "alice's secret"}},
                             json{{"name", " Alice "}, {"password", "alice's secret"}},
                             json{{"id", alice.id}, {"password", "alice's secret"}}}) {
        HttpAnswer login = SocialPost(port, "/social/login", body);
        ASSERT_EQ(login.status, 200) << body.dump() << login.body;
        EXPECT_EQ(Json(login)["id"], alice.id);
        EXPECT_NE(Json(login)["access_token"], alice.token);
        EXPECT_TRUE(Json(login)["expires_at"].is_number_integer());
    }
    EXPECT_EQ(SocialPost(port, "/social/login", {{"name", "Alice"}, {"password", "another secret"}}).status,
              200);
    EXPECT_EQ(
        Json(SocialPost(port, "/social/login", {{"id", other.id}, {"password", "another secret"}}))["id"],
        other.id);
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
    void Adjust(server::Settings& s) override { s.rateLimits = true; }
};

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
