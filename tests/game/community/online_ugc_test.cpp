// The community client against a loopback responder: what goes on the wire, one request at a time, one
// callback per request, the list pages and cursors, and a store that is never changed by a failure.
#include "game/community/online_ugc.h"

#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "formats/base64.h"
#include "formats/request_hash.h"
#include "game/services/channel_events.h"
#include "tests/game/community/online_fixture.h"

namespace {

using Corvane::ServerOutcome;
using OstrilonGame::LevelLoader;

std::string Record(const std::string& id, const std::string& text = "1\n0 0 0\n") {
    return R"({"id":")" + id + R"(","name":"N )" + id + R"(","creatorName":"C","data":")" +
           formats::EncodeBase64(text) + R"(","voteCount":3,"minBuild":1,"imgURL":""})";
}

std::string Page(const std::vector<std::string>& ids, int totalPages, int totalElements) {
    std::string content;
    for (const auto& id : ids)
        content += (content.empty() ? "" : ",") + Record(id);
    return R"({"data":{"content":[)" + content + "],\"totalPages\":" + std::to_string(totalPages) +
           ",\"totalElements\":" + std::to_string(totalElements) + "}}";
}

std::vector<std::string> Ids(const std::string& prefix, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(prefix + std::to_string(i));
    return ids;
}

class OnlineUGCTest : public gametest::OnlineFixture {
protected:
    int Raised() const { return Corvane::BoolEvent::Get(LevelLoader::LOADING_CHANNEL).RaisedCount(); }
    bool IndicatorUp() const { return Corvane::BoolEvent::Get(LevelLoader::LOADING_CHANNEL).Last(); }
};

TEST_F(OnlineUGCTest, IdsArePercentEncodedInQueriesWhileTheHashesCoverTheRawIds) {
    OstrilonGame::FBManager& account = LoggedInAccount();
    LevelLoader& store = NewStore();
    Answer("player/ugc/content", {404, R"({"error":"no such level"})"});
    Answer("player/ugc/vote", {403, R"({"error":"no play"})"});
    const std::string id = "a b&c/d=e";
    EXPECT_EQ(Await([&](auto done) { store.PrepareDeepLinkData(id, done); }).result.status, 404);
    EXPECT_EQ(Await([&](auto done) { store.UpVoteLevel(id, done, false); }).result.status, 403);
    ASSERT_EQ(Seen("player/ugc/content").size(), 1u);
    EXPECT_EQ(Seen("player/ugc/content")[0].target,
              "/player/ugc/content?id=a%20b%26c%2Fd%3De&h=" + formats::LevelHash(id, SALT));
    const std::string voter = "fb_" + account.GetUserID();
    EXPECT_EQ(
        Seen("player/ugc/vote")[0].target,
        "/player/ugc/vote?ex_uid=" + voter + "&id=a%20b%26c%2Fd%3De&h=" + formats::VoteHash(voter, id, SALT));
    EXPECT_FALSE(store.IsVoted(id)) << "a refused vote is not kept";
}

TEST_F(OnlineUGCTest, TheSessionGoesWhereTheServerAsksForTheIdentityAndOnlyThere) {
    LoggedInAccount();
    LevelLoader& store = NewStore();
    Answer("player/ugc/browse", {200, Page({"L1"}, 1, 1)});
    Answer("player/ugc/me", {200, Page({}, 0, 0)});
    Answer("player/ugc/upload", {200, R"({"data":)" + Record("New1") + "}"});
    Answer("player/ugc/uploadUgcImage", {200, R"({"data":)" + Record("New1") + "}"});
    ASSERT_TRUE(store.SaveContent("Draft", "1\n0 0 0\n"));
    Await([&](auto done) { store.FetchingRecentList(done, false); });
    Await([&](auto done) { store.FetchingMyList(done, false); });
    auto upload = Await(
        [&](auto done) { store.UploadLevel("Draft", [done](const auto& r, const auto*) { done(r); }); });
    ASSERT_TRUE(upload.result.Success());
    Await([&](auto done) {
        store.UploadScreenshot("New1", "\xFF\xD8jpeg", [done](const auto& r, const auto*) { done(r); });
    });
    struct Expect {
        const char* path;
        const char* method;
        bool session;
    };
    for (const Expect& e :
         {Expect{"player/ugc/browse", "GET", false}, Expect{"player/ugc/me", "POST", true},
          Expect{"player/ugc/upload", "POST", true}, Expect{"player/ugc/uploadUgcImage", "POST", true}}) {
        const auto seen = Seen(e.path);
        ASSERT_EQ(seen.size(), 1u) << e.path;
        EXPECT_EQ(seen[0].method, e.method) << e.path;
        EXPECT_EQ(seen[0].Header("Corvane-Token"), "tok") << e.path;
        EXPECT_EQ(seen[0].Header("Social-Token"), e.session ? "sess-token" : "\x01") << e.path;
    }
    const auto body = nlohmann::json::parse(Seen("player/ugc/upload")[0].body);
    EXPECT_EQ(body["externalUserId"], "fb_1234567890123456");
    EXPECT_EQ(body["creatorName"], "Ada");
    EXPECT_EQ(body["data"], formats::EncodeBase64("1\n0 0 0\n"));
    EXPECT_EQ(body["minBuild"], 7);
    EXPECT_NE(Seen("player/ugc/uploadUgcImage")[0].Header("Content-Type").find("multipart/form-data"),
              std::string::npos);
    EXPECT_NE(Seen("player/ugc/uploadUgcImage")[0].body.find("filename=\"New1.jpg\""), std::string::npos);
    EXPECT_EQ(store.MyLevelListCount(), 1) << "the published level is in the own list before any refetch";
}

TEST_F(OnlineUGCTest, GuardedRequestsRunOneAtATimeAndAVoteBesideThemDoesNotEndTheBusyState) {
    LoggedInAccount();
    LevelLoader& store = NewStore();
    Answer("player/ugc/browse", {200, Page({"L1"}, 1, 1), 1.5});
    Answer("player/ugc/vote", {200, R"({"data":{"id":"L1","voteCount":1,"counted":true}})"});
    OstrilonGame::OnlineUGC& client = store.Online();
    int listCalls = 0;
    ASSERT_TRUE(client.FetchingRecentLevelsList(0, 10, [&](const auto&) { ++listCalls; }));
    EXPECT_FALSE(client.FetchingRecentLevelsList(0, 10, [&](const auto&) { ++listCalls; }));
    EXPECT_FALSE(client.RequestLevelData("L1", "h", [&](const auto&) { ++listCalls; }));
    auto vote = Await([&](auto done) { store.UpVoteLevel("L1", done, false); });
    EXPECT_TRUE(vote.result.Success());
    EXPECT_EQ(listCalls, 0);
    EXPECT_TRUE(client.IsBusy()) << "only the guarded request's own answer ends the busy state";
    ASSERT_TRUE(RunUntilReal([&] { return listCalls == 1; }));
    EXPECT_FALSE(client.IsBusy());

    const int raised = Raised();
    ASSERT_TRUE(store.SaveContent("Draft", "1\n0 0 0\n"));
    Answer("player/ugc/browse", {200, Page({"L1"}, 1, 1), 0.3});
    ASSERT_TRUE(client.FetchingRecentLevelsList(0, 10, {}));
    auto busy = Await(
        [&](auto done) { store.UploadLevel("Draft", [done](const auto& r, const auto*) { done(r); }); });
    EXPECT_EQ(busy.calls, 1);
    EXPECT_EQ(busy.result.outcome, ServerOutcome::BUSY);
    EXPECT_TRUE(busy.result.IsRetryable());
    EXPECT_EQ(Raised(), raised + 2);
    EXPECT_FALSE(IndicatorUp());
}

TEST_F(OnlineUGCTest, CancelAndADestroyedStoreEachEndRequestsWithoutStrayCallbacks) {
    LevelLoader& store = NewStore();
    Answer("player/ugc/content", {200, R"({"data":)" + Record("L1") + "}", 0.4});
    auto cancelled = std::make_shared<std::vector<ServerOutcome>>();
    store.PrepareDeepLinkData("L1", [cancelled](const auto& r) { cancelled->push_back(r.outcome); });
    store.Online().CancelAll();
    ASSERT_EQ(cancelled->size(), 1u);
    EXPECT_EQ(cancelled->front(), ServerOutcome::CANCELLED);
    EXPECT_FALSE(store.HasActivedLevel());

    auto late = std::make_shared<int>(0);
    store.PrepareDeepLinkData("L1", [late](const auto&) { ++*late; });
    engine::Destroy(&store.GetGameObject());
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
    RunUntilReal([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(cancelled->size(), 1u);
    EXPECT_EQ(*late, 0) << "no callback into a store that is gone";
}

TEST_F(OnlineUGCTest, PopularFetchesMorePagesWhileFewAreNewAndCallsBackOnce) {
    LevelLoader& store = NewStore();
    const auto first = Ids("P", 100);
    for (int i = 0; i < 60; ++i)
        store.FinishedLevel(first[static_cast<size_t>(i)]);
    AnswerWith("player/ugc/browse", [&](const nettest::RecordedRequest& r) {
        const bool second = r.target.find("&page=1&") != std::string::npos;
        return nettest::StubAnswer{200, Page(second ? Ids("Q", 100) : first, 10, 1000)};
    });
    const int raised = Raised();
    auto got = Await([&](auto done) { store.FetchingPopularList(done, true); });
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(got.result.Success());
    ASSERT_EQ(Seen("player/ugc/browse").size(), 2u);
    EXPECT_NE(Seen("player/ugc/browse")[0].target.find("sort_by=drop_rate&min_build=7&page=0&size=100"),
              std::string::npos);
    EXPECT_EQ(store.PopularLevelListCount(), 200);
    EXPECT_EQ(store.CurrentPage(LevelLoader::POPULAR_ID), 1);
    EXPECT_EQ(store.GetPopularLevelData(0)->id, "P60") << "the completed levels go last";
    EXPECT_TRUE(store.IsCompleted(store.GetPopularLevelData(199)->id));
    EXPECT_TRUE(store.HasUnplayedCommunity());
    EXPECT_EQ(Raised(), raised + 2) << "one indicator for the whole chain";
    EXPECT_FALSE(IndicatorUp());
}

TEST_F(OnlineUGCTest, PageCountersOnlyGrowAndTheCursorWrapsAfterTheLastPage) {
    LevelLoader& store = NewStore();
    EXPECT_FALSE(store.CalculateNextPage(LevelLoader::RECENT_ID)) << "no page count yet";
    auto none = Await([&](auto done) { store.FetchingNextPage(LevelLoader::RECENT_ID, done); });
    EXPECT_EQ(none.result.outcome, ServerOutcome::REFUSED);
    EXPECT_TRUE(server->Requests().empty());

    Answer("player/ugc/browse", {200, Page(Ids("R", 10), 3, 30)});
    ASSERT_TRUE(Await([&](auto done) { store.FetchingRecentList(done, false); }).result.Success());
    Answer("player/ugc/browse", {200, Page(Ids("S", 10), 2, 20)});
    ASSERT_TRUE(
        Await([&](auto done) { store.FetchingNextPage(LevelLoader::RECENT_ID, done); }).result.Success());
    EXPECT_EQ(store.TotalPages(), 3) << "a smaller count never lowers the known one";
    EXPECT_EQ(store.TotalCustomLevels(), 30);
    EXPECT_EQ(store.RecentLevelCount(), 20);
    EXPECT_EQ(store.GetRecentLevelData(0)->id, "S0") << "rows read from the cursor's page";
    EXPECT_TRUE(store.CalculateNextPage(LevelLoader::RECENT_ID));
    EXPECT_EQ(store.CurrentPage(LevelLoader::RECENT_ID), 2);
    EXPECT_TRUE(store.CalculateNextPage(LevelLoader::RECENT_ID));
    EXPECT_EQ(store.CurrentPage(LevelLoader::RECENT_ID), 0);
    EXPECT_FALSE(store.CalculateNextPage(7));
}

struct ContentAnswer {
    const char* name;
    std::string body;
    ServerOutcome expected;
};

void PrintTo(const ContentAnswer& value, std::ostream* out) {
    *out << value.name;
}

class OnlineContentTest : public OnlineUGCTest, public testing::WithParamInterface<ContentAnswer> {};

TEST_P(OnlineContentTest, OnlyAReadableLevelBecomesActive) {
    LevelLoader& store = NewStore();
    store.SetActiveOnlineLevel("Old", "Old name", "1\n0 0 0\n", "Someone");
    Answer("player/ugc/content", {200, GetParam().body});
    auto got = Await([&](auto done) { store.PrepareDeepLinkData("L1", done); });
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.result.outcome, GetParam().expected) << got.result.text;
    if (GetParam().expected == ServerOutcome::SUCCESS) {
        EXPECT_EQ(store.ActiveLevelID(), "L1");
        EXPECT_EQ(store.ActiveLevelName(), "");
        EXPECT_EQ(store.GetActiveLevelContent(), "2\n1 1 1\n");
        EXPECT_EQ(store.FindLevelData("L1")->voteCount, 0);
    } else {
        EXPECT_EQ(store.ActiveLevelID(), "Old");
        EXPECT_EQ(store.GetActiveLevelContent(), "1\n0 0 0\n");
        // Asking again asks the server again, and a good answer then opens the level.
        Answer("player/ugc/content",
               {200, R"({"data":{"id":"L1","data":")" + formats::EncodeBase64("3\n0 0 0\n") + "\"}}"});
        EXPECT_TRUE(Await([&](auto done) { store.PrepareDeepLinkData("L1", done); }).result.Success());
        EXPECT_EQ(store.GetActiveLevelContent(), "3\n0 0 0\n");
    }
}

const std::string TEXT_B64 = formats::EncodeBase64("2\n1 1 1\n");

INSTANTIATE_TEST_SUITE_P(
    Answers, OnlineContentTest,
    testing::Values(ContentAnswer{"NullFieldsAreSkipped",
                                  R"({"data":{"id":"L1","name":null,"creatorName":null,"data":")" + TEXT_B64 +
                                      R"(","voteCount":null,"minBuild":"x","imgURL":null,"extra":[1]}})",
                                  ServerOutcome::SUCCESS},
                    ContentAnswer{"NoData", R"({"level":{"id":"L1"}})", ServerOutcome::BAD_ANSWER},
                    ContentAnswer{"NullData", R"({"data":null})", ServerOutcome::BAD_ANSWER},
                    ContentAnswer{"NullId", R"({"data":{"id":null,"data":")" + TEXT_B64 + "\"}}",
                                  ServerOutcome::BAD_ANSWER},
                    ContentAnswer{"AnotherLevel", R"({"data":{"id":"L2","data":")" + TEXT_B64 + "\"}}",
                                  ServerOutcome::BAD_ANSWER},
                    ContentAnswer{"TextNotBase64", R"({"data":{"id":"L1","data":"not base64!"}})",
                                  ServerOutcome::BAD_ANSWER},
                    ContentAnswer{"VoteCountTooLarge",
                                  R"({"data":{"id":"L1","data":")" + TEXT_B64 +
                                      R"(","voteCount":99999999999999999999}})",
                                  ServerOutcome::SUCCESS}),
    [](const testing::TestParamInfo<ContentAnswer>& answer) { return std::string(answer.param.name); });

TEST_F(OnlineUGCTest, AChallengeIsKeptExactlyWhenItsLevelOpened) {
    LevelLoader& store = NewStore();
    Answer("player/ugc/content", {404, R"({"error":"no such level"})"});
    auto missing = Await([&](auto done) { store.PrepareChallengeData("msg-1", "Gone", done); });
    EXPECT_FALSE(missing.result.Success());
    EXPECT_FALSE(store.IsChallengeLevel());
    Answer("player/ugc/content", {200, R"({"data":)" + Record("L1") + "}"});
    auto found = Await([&](auto done) { store.PrepareChallengeData("msg-2", "L1", done); });
    EXPECT_TRUE(found.result.Success());
    EXPECT_EQ(store.ChallengeID(), "msg-2");
    EXPECT_EQ(store.ActiveLevelID(), "L1");
}

TEST_F(OnlineUGCTest, WithoutASessionVotesAndOwnListsAreRefusedAndNothingIsSent) {
    LevelLoader& store = NewStore();
    NewAccount();
    Frames(1);
    EXPECT_EQ(Await([&](auto done) { store.UpVoteLevel("L1", done, true); }).result.outcome,
              ServerOutcome::NOT_LOGGED_IN);
    EXPECT_EQ(Await([&](auto done) { store.FetchingMyList(done, true); }).result.outcome,
              ServerOutcome::NOT_LOGGED_IN);
    ASSERT_TRUE(store.SaveContent("Draft", "1\n0 0 0\n"));
    auto upload = Await(
        [&](auto done) { store.UploadLevel("Draft", [done](const auto& r, const auto*) { done(r); }); });
    EXPECT_EQ(upload.result.outcome, ServerOutcome::NOT_LOGGED_IN);
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_FALSE(IndicatorUp());
}

TEST_F(OnlineUGCTest, APictureTheServerWouldNotTakeIsRefusedBeforeSending) {
    LoggedInAccount();
    LevelLoader& store = NewStore();
    const size_t before = server->Requests().size();
    for (const std::string& picture :
         {std::string(), std::string(OstrilonGame::OnlineUGC::MAX_PICTURE_BYTES + 1, 'j')}) {
        auto got = Await([&](auto done) {
            store.UploadScreenshot("L1", picture, [done](const auto& r, const auto* level) {
                EXPECT_EQ(level, nullptr);
                done(r);
            });
        });
        EXPECT_EQ(got.calls, 1);
        EXPECT_EQ(got.result.outcome, ServerOutcome::REFUSED);
    }
    EXPECT_EQ(server->Requests().size(), before);
}

}  // namespace
