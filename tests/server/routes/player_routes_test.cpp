// Authentication, cloud save and messages.
#include <optional>

#include "formats/base64.h"
#include "formats/request_hash.h"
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

// A push names the version it was based on: a stale one is refused with the record as it is now and
// stores nothing; a push without a version (today's game) is merged into the record, never replacing it.
TEST_P(PlayerRoutesTest, SaveVersionsRefuseStalePushesAndUnversionedPushesMerge) {
    Player alice = Login("Alice");
    json save = {{"cvUid", "cv"}, {"facebookId", alice.id}, {"bundleId", "game"}};
    auto push = [&](const std::string& text, std::optional<int64_t> version) {
        json body = save;
        body["data"] = formats::EncodeBase64(text);
        if (version) body["version"] = *version;
        return Post("/player/data/save", body.dump(), &alice);
    };
    auto stored = [&] { return Json(Post("/player/data/fetch", save.dump(), &alice)); };

    HttpAnswer stale = push("L1 1\n", 3);  // nothing stored: only version 0 fits
    EXPECT_EQ(stale.status, 409);
    EXPECT_EQ(Json(stale), (json{{"error", "the save changed since that version"}, {"version", 0}}));
    HttpAnswer first = push("L1 1\n", 0);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(Json(first), (json{{"data", "saved"}, {"version", 1}}));
    stale = push("L2 2\n", 0);  // the other device, also based on nothing
    EXPECT_EQ(stale.status, 409);
    EXPECT_EQ(Json(stale)["version"], 1);
    EXPECT_EQ(Json(stale)["data"], formats::EncodeBase64("L1 1\n"));
    EXPECT_EQ(Json(push("L1 1\nL2 2\n", 1))["version"], 2);
    EXPECT_EQ(stored(), (json{{"data", formats::EncodeBase64("L1 1\nL2 2\n")}, {"version", 2}}));

    // Without a version: the union with what is stored, as the game would merge it.
    HttpAnswer merged = push("L1 3\nvotedLevel L9\n", std::nullopt);
    EXPECT_EQ(Json(merged), (json{{"data", "saved"}, {"version", 3}}));
    EXPECT_EQ(stored()["data"], formats::EncodeBase64("L1 1,3\nL2 2\nvotedLevel L9\n"));
    EXPECT_EQ(Json(push("L2 2\n", std::nullopt))["version"], 3);  // nothing new: nothing written

    for (const json& bad : {json(-1), json("1"), json(1.5), json(nullptr)}) {
        json body = save;
        body["data"] = formats::EncodeBase64("x");
        body["version"] = bad;
        EXPECT_EQ(Post("/player/data/save", body.dump(), &alice).status, 400) << bad;
    }
    EXPECT_EQ(stored()["version"], 3);
}

// Every string member of every JSON body: a NUL inside, bytes that are not UTF-8, and another type
// are refused before storage, on both backends alike (PostgreSQL once cut texts at the NUL).
TEST_P(PlayerRoutesTest, HostileStringMembersAreRefusedOnEveryJsonEndpoint) {
    Player alice = Login("Alice"), bob = Login("Bob");
    Befriend(alice, bob);
    std::string level = Upload(alice, "Tower");
    json save = {{"cvUid", "cv"},
                 {"facebookId", alice.id},
                 {"bundleId", "game"},
                 {"data", formats::EncodeBase64("A")}};
    ASSERT_EQ(Post("/player/data/save", save.dump(), &alice).status, 200);
    struct Endpoint {
        std::string method, target;
        json body;
    };
    const Endpoint endpoints[] = {
        {"POST", "/player/auth/v2", Json(HttpAnswer{200, {}, AuthBody(alice.id)})},
        {"POST", "/player/data/fetch", {{"cvUid", "cv"}, {"facebookId", alice.id}, {"bundleId", "game"}}},
        {"POST", "/player/data/save", save},
        {"POST",
         "/player/messages",
         {{"bundleId", "game"}, {"facebookId", alice.id}, {"messageType", "challenge"}}},
        {"POST",
         "/player/messages/send",
         {{"bundleId", "game"},
          {"fromFacebookId", alice.id},
          {"toFacebookId", bob.id},
          {"message", level + "-x"},
          {"messageType", "challenge"},
          {"text", "try it"}}},
        {"POST", "/player/messages/mark", {{"bundleId", "game"}, {"messageId", "abc"}}},
        {"POST", "/player/ugc/upload?category_name=protect",
         Json(HttpAnswer{
             200, {}, LevelBody(alice, "Tower two", formats::EncodeBase64(SampleLevelText()), 1)})},
        {"PUT", "/player/ugc/update?id=" + level + "&h=" + formats::LevelHash(level, SALT),
         Json(HttpAnswer{200, {}, LevelBody(alice, "Tower", formats::EncodeBase64(SampleLevelText()), 1)})},
        {"POST", "/rc/build", {{"bundleId", "game"}, {"platform", "linux"}}},
        {"POST", "/analytics/events", json::array({{{"name", "ugc_attempt"}, {"value", level}}})},
        {"POST", "/social/signup", {{"name", "Carol"}, {"password", "long enough"}}},
        {"POST", "/social/login", {{"name", "Alice"}, {"password", "correct horse"}}},
    };
    for (const Endpoint& e : endpoints) {
        json object = e.body.is_array() ? e.body[0] : e.body;
        for (auto& [key, value] : object.items()) {
            if (!value.is_string()) continue;
            std::string original = value.get<std::string>();
            for (int variant = 0; variant < 3; ++variant) {
                if (variant == 1 && key == "value") continue;  // an event's value may be a number
                json hostile = object;
                std::string text;
                if (variant == 0) hostile[key] = original.substr(0, 1) + std::string(1, '\0') + "other";
                if (variant == 1) hostile[key] = 7;
                if (variant == 2) hostile[key] = "@@INVALID@@";
                json wrapped = e.body.is_array() ? json::array({hostile}) : hostile;
                text = wrapped.dump();
                if (variant == 2) text.replace(text.find("@@INVALID@@"), 11, "\xc3\x28");
                HttpAnswer answer = Send(port, e.method, e.target, AppHeaders(&alice), text);
                EXPECT_TRUE(answer.status == 400 || answer.status == 403)
                    << e.target << " " << key << " variant " << variant << ": " << answer.status << " "
                    << answer.body;
            }
        }
    }
    // "game\0other" did not overwrite "game".
    json fetch = {{"cvUid", "cv"}, {"facebookId", alice.id}, {"bundleId", "game"}};
    EXPECT_EQ(Json(Post("/player/data/fetch", fetch.dump(), &alice))["data"], formats::EncodeBase64("A"));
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
        // Someone else's message answers like an unknown one.
        EXPECT_EQ(Post("/player/messages/mark", mark.dump(), &alice).status, 404);
        EXPECT_EQ(Post("/player/messages/mark", mark.dump(), &alice).body,
                  Post("/player/messages/mark", json{{"bundleId", "b"}, {"messageId", "nope"}}.dump(), &alice)
                      .body);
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
