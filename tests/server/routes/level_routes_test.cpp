// Community level endpoints: answers, access checks, validation, paging, sorting, votes, pictures.
#include <thread>

#include "formats/base64.h"
#include "formats/request_hash.h"
#include "server/routes/level_checks.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

using nlohmann::json;

class LevelRoutesTest : public ServerTest {
protected:
    std::string Browse(const std::string& sort, int page, int size, int minBuild = 100) {
        return "/player/ugc/browse?sort_by=" + sort + "&min_build=" + std::to_string(minBuild) +
               "&page=" + std::to_string(page) + "&size=" + std::to_string(size) + "&category_name=protect";
    }
    std::vector<std::string> Ids(const json& answer) {
        std::vector<std::string> ids;
        for (const json& level : answer["data"]["content"])
            ids.push_back(level["id"]);
        return ids;
    }
    HttpAnswer Vote(const Player& voter, const std::string& id) {
        return Post("/player/ugc/vote?ex_uid=" + voter.Ex() + "&id=" + id +
                        "&h=" + formats::VoteHash(voter.Ex(), id, SALT),
                    "", &voter);
    }
    // Votes and plays count toward the popular order only from players with three plays of others'
    // levels a day old: these give the player three, of levels outside the browsed category.
    void Seasoned(const Player& player) {
        server::Storage& storage = *app->GetContext().storage;
        std::vector<server::PlayInput> plays;
        for (int i = 0; i < 3; ++i) {
            server::LevelRecord level;
            level.id = "Warmup" + std::to_string(i);
            level.category = "warmup";
            level.externalUserId = "fb_warmup";
            level.name = level.id;
            level.data = formats::EncodeBase64(SampleLevelText(1));
            level.minBuild = 1;
            level.createdAt = level.updatedAt = 1000;
            storage.InsertLevel(level);  // false once it exists
            plays.push_back({level.id, player.Ex(), false, server::Context::NowSeconds() - 2 * 86400});
        }
        storage.RecordPlays(plays);
    }
    std::string Content(const std::string& id) {
        return "/player/ugc/content?id=" + id + "&h=" + formats::LevelHash(id, SALT);
    }
    // Levels straight into the database (faster than uploads for hundreds), then into the orders.
    std::vector<std::string> SeedLevels(server::App& server, int count) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            server::LevelRecord level;
            level.id = "seed" + std::to_string(i);
            level.category = "protect";
            level.externalUserId = "fb_1";
            level.name = "Seed " + std::to_string(i);
            level.data = formats::EncodeBase64(SampleLevelText());
            level.minBuild = 1 + i % 3;
            level.createdAt = level.updatedAt = 1700000000000LL + i;
            EXPECT_TRUE(server.GetContext().storage->InsertLevel(level));
            ids.push_back(level.id);
        }
        return ids;
    }
};

TEST_P(LevelRoutesTest, UploadAnswersTheOnlineLevelAndContentReturnsIt) {
    Player alice = Login("Alice");
    std::string text = SampleLevelText(2);
    HttpAnswer uploaded = Post("/player/ugc/upload?category_name=protect",
                               LevelBody(alice, "  My level ", formats::EncodeBase64(text), 7), &alice);
    ASSERT_EQ(uploaded.status, 200) << uploaded.body;
    json level = Json(uploaded)["data"];
    std::string id = level["id"];
    EXPECT_GE(id.size(), 8u);
    EXPECT_EQ(id.find('-'), std::string::npos);
    json expected = {{"id", id},
                     {"externalUserId", alice.Ex()},
                     {"name", "My level"},
                     {"creatorName", "Alice"},
                     {"data", formats::EncodeBase64(text)},
                     {"voteCount", 0},
                     {"minBuild", 7},
                     {"imgURL", ""}};
    EXPECT_EQ(level, expected);

    HttpAnswer content = Get(Content(id));
    ASSERT_EQ(content.status, 200) << content.body;
    EXPECT_EQ(Json(content)["data"], expected);
}

TEST_P(LevelRoutesTest, EveryGameEndpointNeedsTheAppToken) {
    for (auto [method, target] : std::vector<std::pair<std::string, std::string>>{
             {"GET", "/player/ugc/browse?sort_by=time"},
             {"POST", "/player/ugc/me?ex_uid=fb_1"},
             {"GET", "/player/ugc/content?id=x&h=y"},
             {"POST", "/player/ugc/upload?category_name=protect"},
             {"PUT", "/player/ugc/update?id=x&h=y"},
             {"POST", "/player/ugc/vote?ex_uid=fb_1&id=x&h=y"},
             {"POST", "/player/ugc/uploadUgcImage?id=x"},
             {"POST", "/player/auth/v2"},
             {"POST", "/player/data/fetch"},
             {"POST", "/player/data/save"},
             {"POST", "/player/messages"},
             {"POST", "/player/messages/send"},
             {"POST", "/player/messages/mark"},
             {"POST", "/rc/build"},
             {"GET", "/rc/config"},
             {"POST", "/analytics/events"},
             {"GET", "/graph/me"}}) {
        std::string body = method == "GET" ? "" : "{}";
        bool picture = target.find("uploadUgcImage") != std::string::npos;
        Headers json = {{"Content-Type", picture ? "multipart/form-data; boundary=b" : "application/json"}};
        EXPECT_EQ(Send(port, method, target, json, body).status, 401) << method << " " << target;
        json.emplace_back("Corvane-Token", "wrong");
        EXPECT_EQ(Send(port, method, target, json, body).status, 401) << target;
    }
}

TEST_P(LevelRoutesTest, WrongHashIsForbidden) {
    Player alice = Login("Alice");
    std::string id = Upload(alice, "Level");
    EXPECT_EQ(Get("/player/ugc/content?id=" + id + "&h=" + formats::LevelHash(id, "OtherSalt123")).status,
              403);
    EXPECT_EQ(Get("/player/ugc/content?id=" + id).status, 403);
    HttpAnswer vote =
        Post("/player/ugc/vote?ex_uid=" + alice.Ex() + "&id=" + id + "&h=" + formats::LevelHash(id, SALT), "",
             &alice);
    EXPECT_EQ(vote.status, 403);
    HttpAnswer update = Put("/player/ugc/update?id=" + id + "&h=0123",
                            LevelBody(alice, "New", formats::EncodeBase64(SampleLevelText()), 1), &alice);
    EXPECT_EQ(update.status, 403);
}

TEST_P(LevelRoutesTest, ForgedOwnerIsForbidden) {
    Player alice = Login("Alice"), mallory = Login("Mallory");
    std::string data = formats::EncodeBase64(SampleLevelText());
    // Uploading in Alice's name with Mallory's token.
    EXPECT_EQ(
        Post("/player/ugc/upload?category_name=protect", LevelBody(alice, "Fake", data, 1), &mallory).status,
        403);
    EXPECT_EQ(Post("/player/ugc/upload?category_name=protect", LevelBody(alice, "Fake", data, 1)).status,
              403);
    std::string id = Upload(alice, "Real");
    std::string update = "/player/ugc/update?id=" + id + "&h=" + formats::LevelHash(id, SALT);
    EXPECT_EQ(Put(update, LevelBody(alice, "Stolen", data, 1), &mallory).status, 403);
    EXPECT_EQ(Put(update, LevelBody(mallory, "Stolen", data, 1), &mallory).status, 403);
    EXPECT_EQ(Vote(Player{alice.id, mallory.token, ""}, id).status, 403);
    EXPECT_EQ(
        Post("/player/ugc/me?ex_uid=" + alice.Ex() + "&page=0&size=10&category_name=protect", "", &mallory)
            .status,
        403);

    HttpAnswer updated = Put(update, LevelBody(alice, "Renamed", data, 3), &alice);
    ASSERT_EQ(updated.status, 200) << updated.body;
    EXPECT_EQ(Json(Get(Content(id)))["data"]["name"], "Renamed");
}

TEST_P(LevelRoutesTest, MalformedUploadsAreRefusedWith400) {
    Player alice = Login("Alice");
    std::string data = formats::EncodeBase64(SampleLevelText());
    std::string target = "/player/ugc/upload?category_name=protect";
    EXPECT_EQ(Post(target, "{\"cvUid\": ", &alice).status, 400);
    EXPECT_EQ(Post(target, "[1,2]", &alice).status, 400);
    EXPECT_EQ(Post(target, LevelBody(alice, "Level", "not*base64", 1), &alice).status, 400);
    EXPECT_EQ(Post(target, LevelBody(alice, "Level", "QUJD=", 1), &alice).status, 400);
    EXPECT_EQ(Post(target, LevelBody(alice, "Level", formats::EncodeBase64("hello"), 1), &alice).status, 400);
    EXPECT_EQ(Post(target, LevelBody(alice, "   ", data, 1), &alice).status, 400);
    EXPECT_EQ(Post(target, LevelBody(alice, std::string(31, 'a'), data, 1), &alice).status, 400);
    // The shipped word list, disguised: leet, a Cyrillic look-alike, spelled out, a zero-width space.
    for (const char* banned :
         {"A$$hole level", "\xD0\xB0sshole", "my a.s.s.h.o.l.e run", "ass\xE2\x80\x8Bhole"})
        EXPECT_EQ(Post(target, LevelBody(alice, banned, data, 1), &alice).status, 400) << banned;
    json wrongType = json::parse(LevelBody(alice, "Level", data, 1));
    wrongType["minBuild"] = "7";
    EXPECT_EQ(Post(target, wrongType.dump(), &alice).status, 400);
    HttpAnswer reason = Post(target, LevelBody(alice, "Level", "!!!", 1), &alice);
    EXPECT_EQ(reason.status, 400);
    EXPECT_FALSE(Json(reason).value("error", "").empty());
    EXPECT_EQ(Get("/player/ugc/browse?sort_by=best").status, 400);
    EXPECT_EQ(Get("/player/ugc/browse?sort_by=time&page=-1").status, 400);
    EXPECT_EQ(Get("/player/ugc/browse?sort_by=time&size=abc").status, 400);
    // Thirty characters is the longest name; a longer body than the route allows is 413.
    EXPECT_EQ(Post(target, LevelBody(alice, std::string(30, 'a'), data, 1), &alice).status, 200);
    EXPECT_EQ(Post(target, LevelBody(alice, "Big", std::string(200 * 1024, 'A'), 1), &alice).status, 413);
}

TEST_P(LevelRoutesTest, PagingCountsPagesAndAShortLastPage) {
    Player alice = Login("Alice");
    for (int i = 0; i < 23; ++i)
        Upload(alice, "Level " + std::to_string(i));
    json first = Json(Get(Browse("time", 0, 10)));
    EXPECT_EQ(first["data"]["totalPages"], 3);
    EXPECT_EQ(first["data"]["totalElements"], 23);
    EXPECT_EQ(first["data"]["content"].size(), 10u);
    json last = Json(Get(Browse("time", 2, 10)));
    EXPECT_EQ(last["data"]["content"].size(), 3u);
    EXPECT_EQ(last["data"]["totalPages"], 3);
    EXPECT_EQ(Json(Get(Browse("time", 3, 10)))["data"]["content"].size(), 0u);
    // Pages do not overlap and together hold every level.
    std::set<std::string> all;
    for (int page = 0; page < 3; ++page)
        for (const std::string& id : Ids(Json(Get(Browse("time", page, 10)))))
            all.insert(id);
    EXPECT_EQ(all.size(), 23u);
    json mine = Json(
        Post("/player/ugc/me?ex_uid=" + alice.Ex() + "&page=2&size=10&category_name=protect", "", &alice));
    EXPECT_EQ(mine["data"]["totalPages"], 3);
    EXPECT_EQ(mine["data"]["totalElements"], 23);
    EXPECT_EQ(mine["data"]["content"].size(), 3u);
    // A category the server does not serve is refused rather than answered (and cached) empty.
    EXPECT_EQ(Get(Browse("time", 0, 10).replace(Browse("time", 0, 10).find("protect"), 7, "other")).status,
              400);
}

TEST_P(LevelRoutesTest, SortOrdersAndMinBuild) {
    Player alice = Login("Alice");
    std::vector<Player> voters;
    for (int i = 0; i < 3; ++i)
        voters.push_back(Login("Voter " + std::to_string(i)));
    // Apart by a few milliseconds, so "time" has a strict order.
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(3)); };
    std::string a = Upload(alice, "A", 1);
    pause();
    std::string b = Upload(alice, "B", 5);
    pause();
    std::string c = Upload(alice, "C", 9);
    for (const Player& v : voters) {
        Seasoned(v);
        Play(v, b);
        ASSERT_EQ(Vote(v, b).status, 200);
    }
    Play(voters[0], c);
    ASSERT_EQ(Vote(voters[0], c).status, 200);
    RefreshBrowseOrders();
    EXPECT_EQ(Ids(Json(Get(Browse("vote", 0, 10)))), (std::vector<std::string>{b, c, a}));
    EXPECT_EQ(Ids(Json(Get(Browse("drop_rate", 0, 10)))), (std::vector<std::string>{b, c, a}));
    EXPECT_EQ(Ids(Json(Get(Browse("time", 0, 10)))), (std::vector<std::string>{c, b, a}));
    // min_build: only levels the client's build can play.
    EXPECT_EQ(Ids(Json(Get(Browse("vote", 0, 10, 5)))), (std::vector<std::string>{b, a}));
    EXPECT_EQ(Ids(Json(Get(Browse("vote", 0, 10, 0)))).size(), 0u);
    EXPECT_EQ(Json(Get(Browse("vote", 0, 10, 5)))["data"]["totalElements"], 2);
}

TEST_P(LevelRoutesTest, PopularFavoursCompletionsAndVotesPerPlay) {
    Player alice = Login("Alice");
    std::string liked = Upload(alice, "Liked");
    std::string dropped = Upload(alice, "Dropped");
    for (int i = 0; i < 20; ++i) {
        Player player = Login("Player " + std::to_string(i));
        Seasoned(player);
        json events = json::array();
        events.push_back({{"name", "ugc_attempt"}, {"value", liked}, {"time", 1}});
        events.push_back({{"name", "ugc_attempt"}, {"value", dropped}, {"time", 1}});
        if (i < 15) events.push_back({{"name", "ugc_completed"}, {"value", liked}, {"time", 1}});
        if (i == 0) events.push_back({{"name", "ugc_completed"}, {"value", dropped}, {"time", 1}});
        ASSERT_EQ(Post("/analytics/events", events.dump(), &player).status, 200);
    }
    RefreshBrowseOrders();
    EXPECT_EQ(Ids(Json(Get(Browse("drop_rate", 0, 10)))), (std::vector<std::string>{liked, dropped}));
}

// Counters that cannot be rigged: a play counts once per player and only with the player's session,
// only for a published level; a vote needs a play.
TEST_P(LevelRoutesTest, PlaysCountOncePerPlayerAndVotesNeedAPlay) {
    Player alice = Login("Alice"), bob = Login("Bob"), carol = Login("Carol");
    std::string id = Upload(alice, "Tower");
    auto stats = [&] {
        auto level = app->GetContext().storage->GetLevel(id);
        return std::make_pair(level->plays, level->completions);
    };
    EXPECT_EQ(Vote(bob, id).status, 403);  // not played yet
    json events = json::array();
    for (int i = 0; i < 50; ++i) {
        events.push_back({{"name", "ugc_attempt"}, {"value", id}});
        events.push_back({{"name", "ugc_completed"}, {"value", id}});
    }
    events.push_back({{"name", "ugc_attempt"}, {"value", "NoSuchLevel"}});
    // Without a session the events are taken but count nothing; a bogus session is refused.
    EXPECT_EQ(Post("/analytics/events", events.dump()).status, 200);
    EXPECT_EQ(stats(), std::make_pair(int64_t(0), int64_t(0)));
    Player bogus{bob.id, "NotAToken", ""};
    EXPECT_EQ(Post("/analytics/events", events.dump(), &bogus).status, 403);
    EXPECT_EQ(Post("/analytics/events", events.dump(), &bob).status, 200);
    EXPECT_EQ(Post("/analytics/events", events.dump(), &bob).status, 200);
    EXPECT_EQ(stats(), std::make_pair(int64_t(1), int64_t(1)));
    Play(carol, id);
    EXPECT_EQ(stats(), std::make_pair(int64_t(2), int64_t(1)));
    Play(carol, id, true);
    EXPECT_EQ(stats(), std::make_pair(int64_t(2), int64_t(2)));
    EXPECT_EQ(Vote(bob, id).status, 200);
    EXPECT_EQ(Vote(carol, id).status, 200);
    EXPECT_EQ(Vote(alice, id).status, 403);
    EXPECT_EQ(Json(Get(Content(id)))["data"]["voteCount"], 2);
}

// Fresh accounts can play, complete and vote (the counts show it), but that does not lift a level in
// the popular order; an author's own plays and votes count nothing.
TEST_P(LevelRoutesTest, SockAccountsAndAuthorsDoNotLiftALevel) {
    Player alice = Login("Alice");
    std::string pushed = Upload(alice, "Pushed");
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    std::string plain = Upload(alice, "Plain");
    for (int i = 0; i < 2; ++i) {
        Player sock = Login("Sock " + std::to_string(i));
        Play(sock, pushed, true);
        ASSERT_EQ(Vote(sock, pushed).status, 200);
    }
    EXPECT_EQ(Json(Get(Content(pushed)))["data"]["voteCount"], 2);
    RefreshBrowseOrders();  // the orders hold the counters above, so the rule is what keeps it down
    EXPECT_EQ(Ids(Json(Get(Browse("drop_rate", 0, 10)))), (std::vector<std::string>{plain, pushed}));
    Play(alice, plain, true);
    HttpAnswer own = Vote(alice, plain);
    EXPECT_EQ(own.status, 403) << own.body;
    auto stats = app->GetContext().storage->GetLevel(plain);
    EXPECT_EQ(stats->plays, 0);
    EXPECT_EQ(stats->voteCount, 0);
}

TEST_P(LevelRoutesTest, TwoHundredConcurrentVotesFromFiftyVotersCountExactly) {
    Player alice = Login("Alice");
    std::string id = Upload(alice, "Popular");
    std::vector<Player> voters;
    for (int i = 0; i < 50; ++i) {
        voters.push_back(Login("Voter " + std::to_string(i)));
        Play(voters.back(), id);
    }
    std::vector<int> statuses(200);
    std::vector<std::thread> threads;
    for (int i = 0; i < 200; ++i)
        threads.emplace_back([&, i] { statuses[size_t(i)] = Vote(voters[size_t(i % 50)], id).status; });
    for (auto& t : threads)
        t.join();
    for (int status : statuses)
        EXPECT_EQ(status, 200);
    EXPECT_EQ(Json(Get(Content(id)))["data"]["voteCount"], 50);
    HttpAnswer again = Vote(voters[0], id);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(Json(again)["data"]["voteCount"], 50);
    EXPECT_EQ(Vote(voters[0], "NoSuchLevel").status, 404);
}

std::string TinyJpeg(unsigned char shade = 200) {
    std::vector<unsigned char> rgb(16 * 16 * 3, shade);
    return *server::EncodeJpeg(rgb.data(), 16, 16, 80);
}

std::string Multipart(const std::string& id, const std::string& bytes) {
    return "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + id +
           ".jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + bytes + "\r\n--XyZ--\r\n";
}

TEST_P(LevelRoutesTest, PictureUploadSetsImgUrlAndServesTheJpeg) {
    Player alice = Login("Alice"), bob = Login("Bob");
    std::string id = Upload(alice, "Pictured");
    Headers headers = {{"Corvane-Token", APP_TOKEN}, {"Content-Type", "multipart/form-data; boundary=XyZ"}};
    auto upload = [&](const std::string& token) {
        Headers with = headers;
        if (!token.empty()) with.emplace_back("Social-Token", token);
        return Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, with, Multipart(id, TinyJpeg()));
    };
    // Only the author sets a picture, also the first one: no token, someone else's, or a bogus one.
    EXPECT_EQ(upload("").status, 403);
    EXPECT_EQ(upload(bob.token).status, 403);
    EXPECT_EQ(upload("Bogus").status, 403);
    HttpAnswer uploaded = upload(alice.token);
    ASSERT_EQ(uploaded.status, 200) << uploaded.body;
    std::string url = Json(uploaded)["data"]["imgURL"];
    EXPECT_EQ(url, app->GetContext().publicUrl + "pictures/" + id + ".jpg");
    HttpAnswer picture = Send(port, "GET", url.substr(url.find("/pictures/")));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.headers["content-type"], "image/jpeg");
    EXPECT_EQ(picture.headers["x-content-type-options"], "nosniff");
    std::string reason;
    EXPECT_TRUE(server::ReencodeJpeg(picture.body, &reason)) << reason;  // what is served decodes
    EXPECT_EQ(upload(bob.token).status, 403);
    EXPECT_EQ(upload(alice.token).status, 200);
    headers.emplace_back("Social-Token", alice.token);
    // Not a JPEG, no file section, too large.
    EXPECT_EQ(
        Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, headers, Multipart(id, "GIF89a")).status,
        400);
    EXPECT_EQ(Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, headers, "--XyZ--\r\n").status, 400);
    EXPECT_EQ(Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, headers,
                   Multipart(id, TinyJpeg() + std::string(600 * 1024, 'x')))
                  .status,
              413);
    EXPECT_EQ(Send(port, "GET", "/pictures/NoSuchLevel.jpg").status, 404);
}

// The picture's address is made from the answering server's public address, so it keeps working
// when the server that took the upload is gone.
TEST_P(LevelRoutesTest, PicturesOutliveTheServerThatTookThem) {
    Player alice = Login("Alice");
    std::string id = Upload(alice, "Pictured");
    Headers headers = {{"Corvane-Token", APP_TOKEN},
                       {"Content-Type", "multipart/form-data; boundary=XyZ"},
                       {"Social-Token", alice.token}};
    ASSERT_EQ(
        Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, headers, Multipart(id, TinyJpeg())).status,
        200);
    peer.reset();  // only the one below answers now
    app->Shutdown();
    app->Wait();
    app.reset();
    server::Settings other = settings;
    other.listenPort = 0;
    other.publicUrl = "https://levels.example/";
    std::string error;
    app = server::App::Create(other, &error);
    ASSERT_TRUE(app) << error;
    ASSERT_TRUE(app->Start(&error)) << error;
    port = app->Port();
    HttpAnswer mine =
        Post("/player/ugc/me?ex_uid=" + alice.Ex() + "&page=0&size=10&category_name=protect", "", &alice);
    ASSERT_EQ(mine.status, 200) << mine.body;
    EXPECT_EQ(Json(mine)["data"]["content"][0]["imgURL"], "https://levels.example/pictures/" + id + ".jpg");
    EXPECT_EQ(Get("/pictures/" + id + ".jpg").status, 200);
}

// Over PostgreSQL, a picture replaced through one server is served new by another within the poll
// interval of the change counts (the picture cache alone would keep the old one for a minute).
TEST_P(LevelRoutesTest, AReplacedPictureIsServedNewByEveryServer) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "one process serves a SQLite database";
    server::Settings other = settings;
    other.listenPort = 0;
    std::string error;
    auto second = server::App::Create(other, &error);
    ASSERT_TRUE(second && second->Start(&error)) << error;
    Player alice = Login("Alice");
    std::string id = Upload(alice, "Pictured");
    Headers headers = {{"Corvane-Token", APP_TOKEN},
                       {"Content-Type", "multipart/form-data; boundary=XyZ"},
                       {"Social-Token", alice.token}};
    auto replace = [&](unsigned char shade) {
        ASSERT_EQ(
            Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, headers, Multipart(id, TinyJpeg(shade)))
                .status,
            200);
    };
    std::string target = "/pictures/" + id + ".jpg";
    replace(40);
    std::string old = Send(port, "GET", target).body;
    // The other server sees the upload by its change count or, at the latest, loads the picture now.
    auto deadline = std::chrono::steady_clock::now() + 10 * server::Context::CHANGE_POLL;
    while (Send(second->Port(), "GET", target).body != old && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(Send(second->Port(), "GET", target).body, old);
    replace(220);
    std::string fresh = Send(port, "GET", target).body;
    ASSERT_NE(fresh, old);
    deadline = std::chrono::steady_clock::now() + 10 * server::Context::CHANGE_POLL;
    while (Send(second->Port(), "GET", target).body != fresh && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Send(second->Port(), "GET", target).body, fresh);

    // A log-out through one server ends the session on the other too (its session cache is dropped).
    Headers social = AppHeaders();
    social.emplace_back("Authorization", "Bearer " + alice.token);
    ASSERT_EQ(Send(second->Port(), "GET", "/social/me/code", social).status, 200);  // cached there
    ASSERT_EQ(Send(port, "POST", "/social/logout", social, "{}").status, 200);
    deadline = std::chrono::steady_clock::now() + 10 * server::Context::CHANGE_POLL;
    while (Send(second->Port(), "GET", "/social/me/code", social).status == 200 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Send(second->Port(), "GET", "/social/me/code", social).status, 401);
}

// A thousand concurrent votes split over two servers on one PostgreSQL database count exactly.
TEST_P(LevelRoutesTest, AThousandVotesOverTwoServersCountExactly) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "one process serves a SQLite database";
    std::unique_ptr<server::App> second;
    uint16_t otherPort = peer ? peer->Port() : 0;
    if (!peer) {
        server::Settings other = settings;
        other.listenPort = 0;
        std::string error;
        second = server::App::Create(other, &error);
        ASSERT_TRUE(second && second->Start(&error)) << error;
        otherPort = second->Port();
    }
    Player author = Login("Author");
    std::vector<std::string> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(Upload(author, "Level " + std::to_string(i)));
    std::vector<Player> voters;
    for (int i = 0; i < 100; ++i) {
        voters.push_back(Login("Voter" + std::to_string(i)));
        nlohmann::json events = nlohmann::json::array();
        for (const std::string& id : levels)
            events.push_back({{"name", "ugc_attempt"}, {"value", id}, {"time", "2026-01-01"}});
        ASSERT_EQ(Post("/analytics/events", events.dump(), &voters.back()).status, 200);
    }
    std::atomic<int> next{0}, accepted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 20; ++t)
        threads.emplace_back([&, t] {
            for (int i; (i = next.fetch_add(1)) < 1000;) {
                const Player& voter = voters[size_t(i % 100)];
                const std::string& id = levels[size_t(i / 100)];
                uint16_t on = (i + t) % 2 ? otherPort : port;
                HttpAnswer answer = Send(on, "POST",
                                         "/player/ugc/vote?ex_uid=" + voter.Ex() + "&id=" + id +
                                             "&h=" + formats::VoteHash(voter.Ex(), id, SALT),
                                         AppHeaders(&voter));
                accepted += answer.status == 200;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(accepted.load(), 1000);
    for (const std::string& id : levels)
        for (uint16_t on : {port, otherPort})
            EXPECT_EQ(Json(Send(on, "GET", Content(id), AppHeaders()))["data"]["voteCount"], 100) << id;
}

TEST_P(LevelRoutesTest, RateLimitAnswers429) {
    app->GetContext().limiter.SetEnabled(true);
    if (peer) peer->GetContext().limiter.SetEnabled(true);
    Player alice = Login("Alice");
    int refused = 0;
    for (int i = 0; i < 25; ++i) {
        HttpAnswer answer = Post(
            "/player/ugc/upload?category_name=protect",
            LevelBody(alice, "L" + std::to_string(i), formats::EncodeBase64(SampleLevelText()), 1), &alice);
        if (answer.status == 429) ++refused;
    }
    EXPECT_EQ(refused, 5);
}

// Browse and own-level pages are written as text, not built as JSON values: the levels in them must
// read back exactly as the content answer gives them, quotes, backslashes and any script included.
TEST_P(LevelRoutesTest, PagesCarryTheLevelsExactlyAsContentDoes) {
    Player alice = Login("Alice");
    std::string id = Upload(alice, "Q\"uote\\ é 日本 \xF0\x9F\x99\x82");
    json expected = Json(Get(Content(id)))["data"];
    EXPECT_EQ(expected["name"], "Q\"uote\\ é 日本 \xF0\x9F\x99\x82");
    json page = Json(Get(Browse("time", 0, 10)));
    ASSERT_EQ(page["data"]["content"].size(), 1u);
    EXPECT_EQ(page["data"]["content"][0], expected);
    json mine = Json(
        Post("/player/ugc/me?ex_uid=" + alice.Ex() + "&page=0&size=10&category_name=protect", "", &alice));
    EXPECT_EQ(mine["data"]["content"][0], expected);
    EXPECT_EQ(mine["data"]["totalElements"], 1);
}

// Queries that must give the same answer share one cached answer, so varying them costs no query
// and evicts nothing: sizes round up to 10, 20, 50 or 100, pages past the last are one empty page,
// and a minimum build counts only through the levels it lets in.
TEST_P(LevelRoutesTest, BrowseQueriesWithOneAnswerShareOneCacheEntry) {
    SeedLevels(*app, 25);  // minimum builds 1, 2 and 3
    RefreshBrowseOrders();
    auto& cache = app->GetContext().browseCache;
    auto get = [&](const std::string& target) {
        return Send(port, "GET", target, AppHeaders());
    };  // this server
    struct Case {
        const char* why;
        std::vector<std::string> targets;
        size_t levels;
        int64_t totalPages;
    } cases[] = {
        {"sizes up to 10", {Browse("time", 0, 10), Browse("time", 0, 3), Browse("time", 0, 1)}, 10, 3},
        {"sizes above 100",
         {Browse("time", 0, 100), Browse("time", 0, 101), Browse("time", 0, 100000)},
         25,
         1},
        {"pages past the last",
         {Browse("time", 3, 10), Browse("time", 4, 10), Browse("time", 2000000000, 10)},
         0,
         3},
        {"builds above the highest",
         {Browse("vote", 0, 10, 3), Browse("vote", 0, 10, 4), Browse("vote", 0, 10, 2000000000)},
         10,
         3},
        {"builds between two", {Browse("vote", 1, 10, 1), Browse("vote", 1, 10, 1)}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        size_t before = cache.Size();
        std::string first;
        for (const std::string& target : c.targets) {
            HttpAnswer answer = get(target);
            ASSERT_EQ(answer.status, 200) << target;
            if (first.empty()) first = answer.body;
            EXPECT_EQ(answer.body, first) << target;
        }
        EXPECT_EQ(cache.Size(), before + 1);
        json data = Json(get(c.targets[0]))["data"];
        EXPECT_EQ(data["content"].size(), c.levels);
        EXPECT_EQ(data["totalPages"], c.totalPages);
    }
    // No level at all for the build: one answer too.
    size_t before = cache.Size();
    EXPECT_EQ(Json(get(Browse("time", 0, 10, 0)))["data"]["totalElements"], 0);
    EXPECT_EQ(get(Browse("time", 5, 10, -7)).body, get(Browse("time", 0, 10, 0)).body);
    EXPECT_EQ(cache.Size(), before + 1);
    EXPECT_EQ(get(Browse("time", 0, 0)).status, 400);
}

// Answers not in the cache are limited per address; cached answers are not.
TEST_P(LevelRoutesTest, BrowseMissesAreLimitedPerAddress) {
    SeedLevels(*app, 1000);
    RefreshBrowseOrders();
    app->GetContext().limiter.SetEnabled(true);
    if (peer) peer->GetContext().limiter.SetEnabled(true);
    ASSERT_EQ(Send(port, "GET", Browse("time", 0, 10), AppHeaders()).status, 200);
    // 100 misses against a burst of 60 (refilling 2 a second while the loop runs).
    int refused = 0;
    for (int page = 1; page < 100; ++page)
        refused += Get(Browse("time", page, 10)).status == 429;
    EXPECT_GE(refused, 20);
    EXPECT_LE(refused, 40);
    // The page asked before is still answered, from the cache.
    EXPECT_EQ(Send(port, "GET", Browse("time", 0, 10), AppHeaders()).status, 200);
}

OSTRILON_SERVER_SUITE(LevelRoutesTest);

}  // namespace
}  // namespace server_test
