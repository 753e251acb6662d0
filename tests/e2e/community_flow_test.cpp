// Two players' games against the real server, one after the other: A publishes a level with its picture,
// B finds it under recent, plays it and votes; A sees the vote; B's second vote does not count.
#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "engine/render/image.h"
#include "game/services/tracking_manager.h"
#include "tests/e2e/community_session.h"
#include "tests/server/server_fixture.h"

namespace {

using Corvane::ServerResult;
using OstrilonGame::LevelLoader;
using OstrilonGame::OnlineLevel;

class CommunityFlowTest : public server_test::ServerTest {
protected:
    e2e::SessionSettings Settings() const {
        return {"http://127.0.0.1:" + std::to_string(port) + "/", std::string(server_test::APP_TOKEN),
                server_test::SALT};
    }
    std::unique_ptr<e2e::GameSession> Session(const std::string& player) {
        return std::make_unique<e2e::GameSession>(std::filesystem::path(tempDir) / player, Settings());
    }
    static std::string Picture() {
        engine::Image image(64, 64, {200, 120, 40, 255});
        for (int i = 0; i < 64; ++i)
            image.SetPixel(i, i, {20, 20, 20, 255});
        return image.EncodeJpeg(75);
    }
};

TEST_P(CommunityFlowTest, PublishBrowsePlayVoteAndTheVoteShowsOnceForTheAuthor) {
    const std::string text = SampleLevelText(2);
    std::string levelId;
    {
        auto a = Session("A");
        a->LogIn();
        ASSERT_TRUE(a->Store().SaveContent("Tower", text));
        auto [uploaded, level] = a->AwaitLevel([&](auto done) { a->Store().UploadLevel("Tower", done); });
        ASSERT_TRUE(uploaded.Success()) << uploaded.text;
        ASSERT_TRUE(level);
        levelId = level->id;
        EXPECT_EQ(a->Store().MyLevelListCount(), 1);
        auto [pictured, withPicture] =
            a->AwaitLevel([&](auto done) { a->Store().UploadScreenshot(levelId, Picture(), done); });
        ASSERT_TRUE(pictured.Success()) << pictured.text;
        ASSERT_TRUE(withPicture);
        EXPECT_TRUE(withPicture->imgURL.ends_with("pictures/" + levelId + ".jpg")) << withPicture->imgURL;
        EXPECT_EQ(a->Store().GetLevelContent("Tower"), text) << "publishing never touches the draft";
    }
    {
        auto b = Session("B");
        b->LogIn();
        ServerResult recent = b->Await([&](auto done) { b->Store().FetchingRecentList(done, true); });
        ASSERT_TRUE(recent.Success()) << recent.text;
        ASSERT_EQ(b->Store().RecentLevelCount(), 1);
        const OnlineLevel* row = b->Store().GetRecentLevelData(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, levelId);
        EXPECT_EQ(row->name, "Tower");
        EXPECT_FALSE(row->imgURL.empty());
        ASSERT_TRUE(b->Await([&](auto done) { b->Store().PrepareDeepLinkData(levelId, done); }).Success());
        EXPECT_EQ(b->Store().GetActiveLevelContent(), text);

        // What the game posts when the level starts and when it is won.
        Corvane::TrackingManager::SendEvent("ugc_attempt", levelId);
        Corvane::TrackingManager::SendEvent("ugc_completed", levelId);
        ASSERT_TRUE(b->RunUntil([] { return engine::HttpClient::Current()->ActiveCount() == 0; }));
        ServerResult vote = b->Await([&](auto done) { b->Store().UpVoteLevel(levelId, done, true); });
        ASSERT_TRUE(vote.Success()) << vote.text;
        EXPECT_TRUE(b->Store().IsVoted(levelId));
        EXPECT_EQ(b->Store().FindLevelData(levelId)->voteCount, 1);

        ServerResult again = b->Await([&](auto done) { b->Store().UpVoteLevel(levelId, done, true); });
        ASSERT_TRUE(again.Success()) << again.text;
        EXPECT_NE(again.text.find("\"counted\":false"), std::string::npos) << again.text;
        EXPECT_EQ(b->Store().FindLevelData(levelId)->voteCount, 1);
    }
    {
        auto a = Session("A");  // the same player after a restart: the kept account logs in by itself
        ASSERT_TRUE(a->RunUntil([&] { return a->Account().IsInitialized() && a->Account().IsLoggedIn(); }));
        a->Store().SetShownTab("published");
        ServerResult mine = a->Await([&](auto done) { a->Store().FetchingMyList(done, true); });
        ASSERT_TRUE(mine.Success()) << mine.text;
        ASSERT_EQ(a->Store().MyLevelListCount(), 1);
        EXPECT_EQ(a->Store().GetMyLevelData(0)->voteCount, 1);
        const auto dump = nlohmann::json::parse(LevelLoader::CommunityStateJson());
        EXPECT_EQ(dump["tab"], "published");
        ASSERT_EQ(dump["rows"].size(), 1u);
        EXPECT_EQ(dump["rows"][0]["id"], levelId);
        EXPECT_EQ(dump["rows"][0]["votes"], 1);
        EXPECT_FALSE(dump["rows"][0]["picture"].get<std::string>().empty());
        EXPECT_TRUE(dump["session"]["loggedIn"]);
        EXPECT_FALSE(dump["session"]["cvuid"].get<std::string>().empty());
        EXPECT_TRUE(dump["uploads"].is_array());
    }
}

OSTRILON_SERVER_SUITE(CommunityFlowTest);

}  // namespace
