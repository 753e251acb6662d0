// Authentication, cloud save and messages.
#include "formats/base64.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

using nlohmann::json;

class PlayerRoutesTest : public ServerTest {
protected:
    std::string AuthBody(const std::string& facebookId) {
        return json{{"advertisingId", "ad"},
                    {"developerDeviceId", "dev"},
                    {"bundleId", "com.ostrilon"},
                    {"platform", "linux"},
                    {"country", "NO"},
                    {"device", "pc"},
                    {"osVersion", "12"},
                    {"cvUid", ""},
                    {"facebookId", facebookId}}
            .dump();
    }
};

TEST_P(PlayerRoutesTest, AuthBindsAStablePlayerId) {
    Player alice = Login("Alice");
    HttpAnswer first = Post("/player/auth/v2", AuthBody(alice.id), &alice);
    ASSERT_EQ(first.status, 200) << first.body;
    json answer = Json(first);
    ASSERT_EQ(answer.size(), 1u);
    std::string cvuid = answer["cvuid"];
    EXPECT_FALSE(cvuid.empty());
    EXPECT_EQ(cvuid.find(':'), std::string::npos);
    EXPECT_EQ(cvuid.find('-'), std::string::npos);
    EXPECT_EQ(Json(Post("/player/auth/v2", AuthBody(alice.id), &alice))["cvuid"], cvuid);
    Player bob = Login("Bob");
    EXPECT_NE(Json(Post("/player/auth/v2", AuthBody(bob.id), &bob))["cvuid"], cvuid);
    EXPECT_EQ(Post("/player/auth/v2", AuthBody(alice.id), &bob).status, 403);
    EXPECT_EQ(Post("/player/auth/v2", AuthBody(alice.id)).status, 403);
    EXPECT_EQ(Post("/player/auth/v2", "{\"facebookId\": 12}", &alice).status, 400);
}

TEST_P(PlayerRoutesTest, SaveIsWrittenAndReadBackByItsOwnerOnly) {
    Player alice = Login("Alice"), bob = Login("Bob");
    json fetch = {{"cvUid", "cv"}, {"facebookId", alice.id}, {"bundleId", "com.ostrilon"}};
    HttpAnswer empty = Post("/player/data/fetch", fetch.dump(), &alice);
    ASSERT_EQ(empty.status, 200);
    EXPECT_FALSE(Json(empty).contains("data"));
    std::string text = formats::EncodeBase64("LEVEL1 111,222\nvotedLevel LEVEL1,LEVEL2\n");
    json save = fetch;
    save["data"] = text;
    ASSERT_EQ(Post("/player/data/save", save.dump(), &alice).status, 200);
    EXPECT_EQ(Json(Post("/player/data/fetch", fetch.dump(), &alice))["data"], text);
    EXPECT_EQ(Post("/player/data/fetch", fetch.dump(), &bob).status, 403);
    EXPECT_EQ(Post("/player/data/save", save.dump(), &bob).status, 403);
    save["data"] = "***";
    EXPECT_EQ(Post("/player/data/save", save.dump(), &alice).status, 400);
    EXPECT_EQ(Post("/player/data/save", "{", &alice).status, 400);
    // Another bundle is another record.
    fetch["bundleId"] = "com.other";
    EXPECT_FALSE(Json(Post("/player/data/fetch", fetch.dump(), &alice)).contains("data"));
}

TEST_P(PlayerRoutesTest, ChallengeToThreeFriendsIsFetchedByEachAndMarkedRead) {
    Player alice = Login("Alice");
    std::vector<Player> friends = {Login("Bob"), Login("Carol"), Login("Dave")};
    for (const Player& f : friends)
        Befriend(alice, f);
    std::string to = friends[0].id + "," + friends[1].id + "," + friends[2].id;
    json send = {{"bundleId", "com.ostrilon"}, {"fromFacebookId", alice.id},
                 {"toFacebookId", to},         {"message", "LEVELID-My level"},
                 {"messageType", "challenge"}, {"text", "Alice challenges you"}};
    HttpAnswer sent = Post("/player/messages/send", send.dump(), &alice);
    ASSERT_EQ(sent.status, 200) << sent.body;
    for (const Player& f : friends) {
        json query = {{"bundleId", "com.ostrilon"}, {"facebookId", f.id}, {"messageType", "challenge"}};
        HttpAnswer listed = Post("/player/messages", query.dump(), &f);
        ASSERT_EQ(listed.status, 200) << listed.body;
        json list = Json(listed);
        ASSERT_TRUE(list.is_array());
        ASSERT_EQ(list.size(), 1u);
        const json& m = list[0];
        EXPECT_EQ(m["fromFacebookId"], alice.id);
        EXPECT_EQ(m["message"], "LEVELID-My level");
        EXPECT_EQ(m["messageType"], "challenge");
        EXPECT_EQ(m["messageState"], "unread");
        EXPECT_TRUE(m["expiredAt"].is_number_integer());
        std::string id = m["messageId"];
        EXPECT_EQ(id.find('-'), std::string::npos);
        // Only the recipient reads or marks.
        EXPECT_EQ(Post("/player/messages", query.dump(), &alice).status, 403);
        json mark = {{"bundleId", "com.ostrilon"}, {"messageId", id}};
        EXPECT_EQ(Post("/player/messages/mark", mark.dump(), &alice).status, 403);
        EXPECT_EQ(Post("/player/messages/mark", mark.dump(), &f).status, 200);
        EXPECT_EQ(Json(Post("/player/messages", query.dump(), &f)).size(), 0u);
    }
    EXPECT_EQ(
        Post("/player/messages/mark", json{{"bundleId", "b"}, {"messageId", "nope"}}.dump(), &alice).status,
        404);
}

TEST_P(PlayerRoutesTest, MessagesNeedTheSendersTokenAndFriendsAsRecipients) {
    Player alice = Login("Alice"), bob = Login("Bob"), stranger = Login("Stranger");
    Befriend(alice, bob);
    json send = {{"bundleId", "b"},  {"fromFacebookId", alice.id}, {"toFacebookId", bob.id},
                 {"message", "X-Y"}, {"messageType", "challenge"}, {"text", "t"}};
    EXPECT_EQ(Post("/player/messages/send", send.dump(), &bob).status, 403);
    send["toFacebookId"] = bob.id + "," + stranger.id;
    EXPECT_EQ(Post("/player/messages/send", send.dump(), &alice).status, 403);
    send["toFacebookId"] = bob.id + ",,";
    EXPECT_EQ(Post("/player/messages/send", send.dump(), &alice).status, 400);
    send["toFacebookId"] = bob.id;
    EXPECT_EQ(Post("/player/messages/send", send.dump(), &alice).status, 200);
}

OSTRILON_SERVER_SUITE(PlayerRoutesTest);

}  // namespace
}  // namespace server_test
