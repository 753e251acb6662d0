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

TEST_P(SocialRoutesTest, LoginGivesATokenAndDigitsAndTheSameNameTheSameId) {
    Player alice = Login("Alice");
    EXPECT_FALSE(alice.token.empty());
    EXPECT_EQ(alice.id.find_first_not_of("0123456789"), std::string::npos);
    Player again = Login("Alice");
    EXPECT_EQ(again.id, alice.id);
    EXPECT_NE(again.token, alice.token);
    EXPECT_EQ(Send(port, "POST", "/social/login", {}, "{\"name\": \"\"}").status, 400);
    EXPECT_EQ(Send(port, "POST", "/social/login", {}, "{\"nom\": \"x\"}").status, 400);
    EXPECT_EQ(Send(port, "POST", "/social/login", {}, "nope").status, 400);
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
    Headers headers = {{"Corvane-Token", APP_TOKEN}, {"Authorization", "Bearer " + alice.token}};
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

}  // namespace
}  // namespace server_test
