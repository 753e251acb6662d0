// Each kind of answer the community client can meet ends in one clear outcome and loses nothing: the real
// server's refusals, and (from a raw loopback responder) answers a correct server never gives.
#include <gtest/gtest.h>

#include <ostream>

#include "game/services/channel_events.h"
#include "tests/e2e/community_session.h"
#include "tests/engine/net/loopback_http_server.h"
#include "tests/server/server_fixture.h"

namespace {

using Corvane::ServerOutcome;
using Corvane::ServerResult;
using OstrilonGame::LevelLoader;

class CommunityAnswersTest : public server_test::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dataRoot = std::filesystem::path(tempDir) / "game";
    }
    void Adjust(server::Settings& s) override { s.rateLimits = limits; }
    e2e::SessionSettings Settings(
        std::optional<std::string> token = std::string(server_test::APP_TOKEN)) const {
        return {"http://127.0.0.1:" + std::to_string(port) + "/", std::move(token), server_test::SALT};
    }
    std::unique_ptr<e2e::GameSession> Session(const std::string& player,
                                              const e2e::SessionSettings& settings) {
        return std::make_unique<e2e::GameSession>(dataRoot / player, settings);
    }
    /// A level published by someone else, shown first under recent.
    std::string Published() {
        server_test::Player author = Login("Author");
        return Upload(author, "Tower");
    }

    bool limits = false;
    std::filesystem::path dataRoot;
};

TEST_P(CommunityAnswersTest, AWrongAppTokenIs401AndTheListsStayAsTheyWere) {
    Published();
    auto game = Session("p", Settings("not-the-token"));
    ServerResult r = game->Await([&](auto done) { game->Store().FetchingRecentList(done, true); });
    EXPECT_EQ(r.outcome, ServerOutcome::HTTP_ERROR);
    EXPECT_EQ(r.status, 401);
    EXPECT_FALSE(r.IsRetryable());
    EXPECT_EQ(game->Store().RecentLevelCount(), 0);
}

TEST_P(CommunityAnswersTest, AVoteWithoutAPlayIs403IsNotRecordedAndCanBeTriedAgainAfterPlaying) {
    const std::string id = Published();
    auto game = Session("p", Settings());
    game->LogIn();
    ServerResult first = game->Await([&](auto done) { game->Store().UpVoteLevel(id, done, true); });
    EXPECT_EQ(first.outcome, ServerOutcome::HTTP_ERROR);
    EXPECT_EQ(first.status, 403);
    EXPECT_FALSE(game->Store().IsVoted(id)) << "a refused vote must stay possible";

    Play({game->Account().GetUserID(), game->Account().GetAccessToken(), ""}, id, true);
    ServerResult second = game->Await([&](auto done) { game->Store().UpVoteLevel(id, done, true); });
    EXPECT_TRUE(second.Success()) << second.text;
    EXPECT_TRUE(game->Store().IsVoted(id));
}

TEST_P(CommunityAnswersTest, AHashOfAnotherSaltIs403AndTheActiveLevelStaysEmpty) {
    const std::string id = Published();
    e2e::SessionSettings wrong = Settings();
    wrong.salt = "OtherSalt123";
    auto game = Session("p", wrong);
    ServerResult r = game->Await([&](auto done) { game->Store().PrepareDeepLinkData(id, done); });
    EXPECT_EQ(r.status, 403);
    EXPECT_FALSE(game->Store().HasActivedLevel());
}

TEST_P(CommunityAnswersTest, AnUnknownLevelIs404AndAKnownOneBecomesActive) {
    const std::string id = Published();
    auto game = Session("p", Settings());
    ServerResult missing =
        game->Await([&](auto done) { game->Store().PrepareDeepLinkData("NoSuchLevel00000", done); });
    EXPECT_EQ(missing.outcome, ServerOutcome::HTTP_ERROR);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(game->Store().HasActivedLevel());
    EXPECT_EQ(game->Store().FindLevelData("NoSuchLevel00000"), nullptr);

    ServerResult found = game->Await([&](auto done) { game->Store().PrepareDeepLinkData(id, done); });
    ASSERT_TRUE(found.Success()) << found.text;
    EXPECT_EQ(game->Store().ActiveLevelID(), id);
    EXPECT_EQ(game->Store().ActiveLevelName(), "Tower");
    EXPECT_EQ(game->Store().GetActiveLevelContent(), SampleLevelText(1));
}

TEST_P(CommunityAnswersTest, OnlyTheAuthorUpdatesALevelAndARefusedUpdateChangesNoCachedText) {
    const std::string id = Published();
    auto game = Session("p", Settings());
    game->LogIn();
    ASSERT_TRUE(game->Await([&](auto done) { game->Store().PrepareDeepLinkData(id, done); }).Success());
    const std::string before = game->Store().FindLevelData(id)->data;
    game->Store().SetActiveLevelContent(SampleLevelText(3));
    auto [refused, none] = game->AwaitLevel([&](auto done) { game->Store().SubmitActiveOnlineLevel(done); });
    EXPECT_EQ(refused.status, 403) << refused.text;
    EXPECT_FALSE(none);
    EXPECT_EQ(game->Store().FindLevelData(id)->data, before);

    // The author's own update goes through and the cache takes the server's record.
    ASSERT_TRUE(game->Store().SaveContent("Mine", SampleLevelText(1)));
    auto [published, mine] = game->AwaitLevel([&](auto done) { game->Store().UploadLevel("Mine", done); });
    ASSERT_TRUE(published.Success()) << published.text;
    ASSERT_TRUE(mine);
    auto [updated, record] = game->AwaitLevel(
        [&](auto done) { game->Store().UpdateUGCLevel(mine->id, "Mine again", SampleLevelText(2), done); });
    ASSERT_TRUE(updated.Success()) << updated.text;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, "Mine again");
    EXPECT_EQ(game->Store().FindLevelData(mine->id)->DecodedData(), SampleLevelText(2));
}

class CommunityLimitsTest : public CommunityAnswersTest {
protected:
    CommunityLimitsTest() { limits = true; }
};

TEST_P(CommunityLimitsTest, ASignUpOverTheAddressLimitIs429KeepsNoAccountAndIsRetryable) {
    for (int i = 0; i < 10; ++i)
        Login("Early " + std::to_string(i));
    auto game = Session("p", Settings());
    ServerResult r = game->Await([&](auto done) { game->Account().LoginRequest(done); });
    EXPECT_EQ(r.status, 429);
    EXPECT_TRUE(r.IsRetryable());
    EXPECT_FALSE(game->Account().IsLoggedIn());
    EXPECT_FALSE(OstrilonGame::FBManager::HasAccount()) << "a refused sign-up keeps no half account";
}

OSTRILON_SERVER_SUITE(CommunityAnswersTest);
OSTRILON_SERVER_SUITE(CommunityLimitsTest);

// Answers a correct server never gives, from a responder that says what it is told.
struct OddAnswer {
    const char* name;
    int status;
    std::string body;
    double delay;
    ServerOutcome expected;
};

void PrintTo(const OddAnswer& value, std::ostream* out) {
    *out << value.name;
}

class CommunityOddAnswersTest : public testing::TestWithParam<OddAnswer> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ostrilon-odd-answers.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

const std::string GOOD_PAGE =
    R"({"data":{"content":[{"id":"Good1","name":"One","data":"MQ==","voteCount":2}],"totalPages":2,"totalElements":11}})";

TEST_P(CommunityOddAnswersTest, EndsInOneClearOutcomeAndKeepsWhatTheListHeld) {
    const OddAnswer& odd = GetParam();
    bool good = true;
    nettest::LoopbackHttpServer responder([&](const nettest::RecordedRequest&) {
        nettest::StubAnswer a =
            good ? nettest::StubAnswer{200, GOOD_PAGE} : nettest::StubAnswer{odd.status, odd.body, odd.delay};
        return a;
    });
    e2e::GameSession game(dir, {responder.Base(), std::string("tok"), "TestSalt1234"});
    game.Store().Online().timeoutSeconds = 0.5;
    game.Store().Online().maxAnswerBytes = 4096;
    ASSERT_TRUE(game.Await([&](auto done) { game.Store().FetchingRecentList(done, false); }).Success());
    ASSERT_EQ(game.Store().RecentLevelCount(), 1);

    // The second page is asked for; the odd answer must leave the first page's row alone.
    good = false;
    ASSERT_TRUE(game.Store().CalculateNextPage(LevelLoader::RECENT_ID));
    const int raisedBefore = Corvane::BoolEvent::Get(LevelLoader::LOADING_CHANNEL).RaisedCount();
    ServerResult r = game.Await([&](auto done) { game.Store().FetchingRecentList(done, true); }, 10);
    EXPECT_EQ(r.outcome, odd.expected) << Corvane::OutcomeName(r.outcome) << ": " << r.text;
    EXPECT_FALSE(r.Success());
    EXPECT_EQ(Corvane::BoolEvent::Get(LevelLoader::LOADING_CHANNEL).RaisedCount(), raisedBefore + 2)
        << "the indicator goes up and down once";
    EXPECT_FALSE(Corvane::BoolEvent::Get(LevelLoader::LOADING_CHANNEL).Last());
    ASSERT_NE(game.Store().FindLevelData("Good1"), nullptr) << "the cache keeps what it had";
    EXPECT_EQ(game.Store().FindLevelData("Good1")->voteCount, 2);

    EXPECT_EQ(game.Store().RecentLevelCount(), 1);

    // Asking again works once the server answers properly.
    good = true;
    game.Store().Online().timeoutSeconds = 5;
    EXPECT_TRUE(game.Await([&](auto done) { game.Store().FetchingRecentList(done, false); }).Success());
    EXPECT_EQ(game.Store().RecentLevelCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CommunityOddAnswersTest,
    testing::Values(
        OddAnswer{"ServerError", 500, R"({"error":"internal"})", 0, ServerOutcome::HTTP_ERROR},
        OddAnswer{"NoContent", 204, "", 0, ServerOutcome::UNEXPECTED_STATUS},
        OddAnswer{"Redirect", 302, "", 0, ServerOutcome::UNEXPECTED_STATUS},
        OddAnswer{"Stall", 200, GOOD_PAGE, 1.5, ServerOutcome::TIMED_OUT},
        OddAnswer{"TruncatedJson", 200, R"({"data":{"content":[{"id":"Bad1","na)", 0,
                  ServerOutcome::BAD_ANSWER},
        OddAnswer{"NotAnObject", 200, R"([1,2,3])", 0, ServerOutcome::BAD_ANSWER},
        OddAnswer{"NoData", 200, R"({"content":[]})", 0, ServerOutcome::BAD_ANSWER},
        OddAnswer{"ContentNotAList", 200, R"({"data":{"content":{"id":"x"}}})", 0, ServerOutcome::BAD_ANSWER},
        OddAnswer{"DeeplyNested", 200, std::string(1500, '[') + std::string(1500, ']'), 0,
                  ServerOutcome::BAD_ANSWER},
        OddAnswer{"OverLarge", 200, R"({"data":{"content":[],"pad":")" + std::string(8000, 'x') + "\"}}", 0,
                  ServerOutcome::TOO_LARGE}),
    [](const testing::TestParamInfo<OddAnswer>& answer) { return std::string(answer.param.name); });

TEST(CommunityOffline, NoServerIsOfflineRetryableAndKeepsTheDraft) {
    char pattern[] = "/tmp/ostrilon-offline.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    {
        // Port 9 (discard) has no listener on a test machine: the connection is refused at once.
        e2e::GameSession game(dir, {"http://127.0.0.1:9/", std::string("tok"), "TestSalt1234"});
        ASSERT_TRUE(game.Store().SaveContent("Mine", "1\n0 0 0\n"));
        ServerResult login = game.Await([&](auto done) { game.Account().LoginRequest(done); });
        EXPECT_EQ(login.outcome, ServerOutcome::OFFLINE);
        EXPECT_TRUE(login.IsRetryable());
        ServerResult upload =
            game.AwaitLevel([&](auto done) { game.Store().UploadLevel("Mine", done); }).first;
        EXPECT_EQ(upload.outcome, ServerOutcome::NOT_LOGGED_IN);
        EXPECT_EQ(game.Store().GetLevelContent("Mine"), "1\n0 0 0\n");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
