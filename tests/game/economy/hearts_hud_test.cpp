// Hearts: the catch-up at Init, the countdown, spending from full, the video refill and a first session.
#include "game/economy/hearts_hud.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/economy/out_of_hearts_view.h"
#include "game/localisation/localization.h"
#include "game/model/game_config.h"
#include "game/model/offline_data.h"
#include "game/services/channel_events.h"
#include "game/services/utils.h"
#include "tests/game/game_fixture.h"

using namespace std::chrono;
using OstrilonGame::GameSystem;
using OstrilonGame::HeartsHUD;
using OstrilonGame::Localization;
using OstrilonGame::OfflineData;

namespace {

class HeartsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        Corvane::WallClock::SetStart(*Corvane::WallClock::ParseIso8601("2026-12-23T12:00:00Z"));
    }
    OstrilonGame::PlayerData& Wallet() { return GameSystem::Instance().Player(); }
    long long Now() { return Corvane::Utils::GetTimeStamp(); }
    void SetStamp(long long ms) { OfflineData::SetString(HeartsHUD::START_HEART_TIMER, std::to_string(ms)); }
    std::string Stamp() { return OfflineData::GetString(HeartsHUD::START_HEART_TIMER); }
    /// A counter with its labels, started by one frame (its Start runs Init).
    HeartsHUD* MakeHud() {
        auto* scene = engine::SceneManager::CreateScene("home");
        auto* root = engine::GameObject::CreateIn(*scene, "HeartsHUD");
        auto* value = engine::GameObject::Create("Value", &root->GetTransform());
        contentLabel = value->AddComponent<engine::Text>();
        auto* group = engine::GameObject::Create("TimerGroup", &root->GetTransform());
        timerLabel =
            engine::GameObject::Create("Timer", &group->GetTransform())->AddComponent<engine::Text>();
        additional =
            engine::GameObject::Create("Additional", &root->GetTransform())->AddComponent<engine::Text>();
        auto* hud = root->AddComponent<HeartsHUD>();
        Frames(1);
        return hud;
    }
    engine::Text *contentLabel = nullptr, *timerLabel = nullptr, *additional = nullptr;
};

TEST_F(HeartsTest, SpendingFromFullStartsTheCountdownAndWritesTheStamp) {
    Wallet().SetHeart(15);
    HeartsHUD* hud = MakeHud();
    EXPECT_EQ(contentLabel->text, "15/15");
    EXPECT_FALSE(timerLabel->GetGameObject().Parent()->ActiveSelf());
    EXPECT_FALSE(OfflineData::ContainsKey(HeartsHUD::START_HEART_TIMER));

    Wallet().AddHeart(-1);
    EXPECT_EQ(contentLabel->text, "14/15");
    EXPECT_EQ(additional->text, "-1");
    EXPECT_EQ(hud->remainSeconds, 300);
    EXPECT_EQ(timerLabel->text, "5:00");
    EXPECT_TRUE(timerLabel->GetGameObject().Parent()->ActiveSelf());
    EXPECT_EQ(Stamp(), std::to_string(Now()));
}

struct CatchUpCase {
    const char* name;
    int hearts;
    long long stampAgeSeconds;  // negative: a stamp in the future
    int expectHearts;
    int expectRemain;
    long long expectStampAgeSeconds;  // -1: the stamp is deleted
};

class HeartsCatchUpTest : public HeartsTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(HeartsCatchUpTest, InitCreditsTheTimeAway) {
    const CatchUpCase& c = GetParam();
    Wallet().SetHeart(c.hearts);
    const long long now = Now();
    SetStamp(now - c.stampAgeSeconds * 1000);
    HeartsHUD* hud = MakeHud();
    EXPECT_EQ(Wallet().TotalHearts(), c.expectHearts);
    EXPECT_EQ(hud->remainSeconds, c.expectRemain);
    EXPECT_LE(hud->remainSeconds, GameSystem::Instance().HeartTimer());
    if (c.expectStampAgeSeconds < 0)
        EXPECT_FALSE(OfflineData::ContainsKey(HeartsHUD::START_HEART_TIMER));
    else
        EXPECT_EQ(Stamp(), std::to_string(now - c.expectStampAgeSeconds * 1000));
    EXPECT_EQ(contentLabel->text, std::to_string(c.expectHearts) + "/15");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeartsCatchUpTest,
    ::testing::Values(
        // 13 minutes: two whole periods, 3 minutes into the third, the stamp moved to its start.
        CatchUpCase{"ThirteenMinutes", 10, 13 * 60, 12, 120, 3 * 60},
        CatchUpCase{"TwoHoursFillsAndDeletesTheStamp", 10, 2 * 3600, 15, 300 * 25 - 7200, -1},
        CatchUpCase{"LessThanAPeriod", 10, 100, 10, 200, 100},
        // The clock was set back past the stamp: no hearts, and the period starts again from now.
        CatchUpCase{"StampInTheFuture", 10, -3600, 10, 300, 0},
        CatchUpCase{"StampSlightlyInTheFuture", 10, -60, 10, 300, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HeartsTest, MissingStampStartsAPeriodAndBadStampIsLeftAlone) {
    Wallet().SetHeart(3);
    HeartsHUD* hud = MakeHud();
    EXPECT_EQ(hud->remainSeconds, 300);
    EXPECT_EQ(Stamp(), std::to_string(Now()));

    OfflineData::SetString(HeartsHUD::START_HEART_TIMER, "not a number");
    hud->Init();
    EXPECT_EQ(Wallet().TotalHearts(), 3);
    EXPECT_EQ(Stamp(), "not a number");
    EXPECT_EQ(contentLabel->text, "3/15");
}

TEST_F(HeartsTest, CountdownGivesAHeartEachPeriodAndReturnFromBackgroundCatchesUp) {
    Wallet().SetHeart(14);
    SetStamp(Now() - 298 * 1000);
    HeartsHUD* hud = MakeHud();
    EXPECT_EQ(hud->remainSeconds, 2);
    hud->Tick();
    EXPECT_EQ(Wallet().TotalHearts(), 14);
    EXPECT_EQ(timerLabel->text, "0:01");
    hud->Tick();
    EXPECT_EQ(Wallet().TotalHearts(), 15);
    EXPECT_EQ(additional->text, "+1");
    EXPECT_FALSE(timerLabel->GetGameObject().Parent()->ActiveSelf());

    // Ten minutes in the background with 12 hearts: two periods are credited on return.
    Wallet().SetHeart(12);
    hud->Init();
    SetStamp(Now() - 600 * 1000);
    Corvane::BoolEvent::Get("ApplicationPause").Raise(true);
    Corvane::BoolEvent::Get("ApplicationPause").Raise(false);
    EXPECT_EQ(Wallet().TotalHearts(), 14);
    EXPECT_EQ(hud->remainSeconds, 300);
}

TEST_F(HeartsTest, DumpSectionReportsHeartsAndStamp) {
    Wallet().SetHeart(15);
    EXPECT_EQ(HeartsHUD::StateJson(), R"({"current": 15, "max": 15, "remainSeconds": 0, "stampMs": null})");
    Wallet().SetHeart(9);
    const long long stamp = Now() - 60 * 1000;
    SetStamp(stamp);
    EXPECT_EQ(HeartsHUD::StateJson(), "{\"current\": 9, \"max\": 15, \"remainSeconds\": 240, \"stampMs\": " +
                                          std::to_string(stamp) + "}");
}

class OutOfHeartsTest : public HeartsTest {
protected:
    OstrilonGame::OutOfHeartsView* MakeView() {
        auto* scene = engine::SceneManager::CreateScene("ui");
        auto* root = engine::GameObject::CreateIn(*scene, "OutOfHearts");
        auto* row = engine::GameObject::Create(
            "PlusHeartsRow", &engine::GameObject::Create("Panel", &root->GetTransform())->GetTransform());
        plus = engine::GameObject::Create("PlusHearts", &row->GetTransform())->AddComponent<engine::Text>();
        message = engine::GameObject::Create("Message", &row->Parent()->GetTransform())
                      ->AddComponent<engine::Text>();
        auto* view = root->AddComponent<OstrilonGame::OutOfHeartsView>();
        view->OnLoaded();
        return view;
    }
    engine::Text *plus = nullptr, *message = nullptr;
};

TEST_F(OutOfHeartsTest, TheMessageCountsDownToTheNextHeartByTheStamp) {
    Localization::LoadLanguageText("UI_NEXT_HEART_IN|Next heart in {0}\n");
    Wallet().SetHeart(0);
    const int period = GameSystem::Instance().HeartTimer();
    ASSERT_GT(period, 100);
    SetStamp(Now() - 100 * 1000);
    auto* view = MakeView();
    view->Update();
    EXPECT_EQ(message->text, "Next heart in " + Corvane::Utils::GetTimeString(period - 100));
    SetStamp(Now() - 101 * 1000);
    view->Update();
    EXPECT_EQ(message->text, "Next heart in " + Corvane::Utils::GetTimeString(period - 101));
    // Full again (a refill): nothing left to count down.
    Wallet().SetHeart(GameSystem::Instance().MaxHearts());
    view->Update();
    EXPECT_EQ(message->text, "");
}

TEST_F(OutOfHeartsTest, WatchedVideoRefillsWithoutCapAndNoVideoGivesNothing) {
    OstrilonGame::GameConfig config;
    config.MaxHearts = 5;
    GameSystem::Instance().ApplyGameConfig(config);  // default parameters: 15 hearts per video
    Wallet().SetHeart(0);
    auto* view = MakeView();
    EXPECT_EQ(plus->text, "+15");

    // No video ready: the press is ignored.
    view->OnVideoButtonPressed();
    EXPECT_EQ(Wallet().TotalHearts(), 0);
    EXPECT_FALSE(view->isButtonPressed);

    // Debug mode stands in for a video watched to the end.
    Corvane::GameApplication::Instance().isDebugMode = true;
    view->OnVideoButtonPressed();
    EXPECT_EQ(Wallet().TotalHearts(), 15);
    EXPECT_TRUE(Corvane::TrackingManager::Sent().size() > 0);
    EXPECT_EQ(Corvane::TrackingManager::Sent().back().name, "rv_refill_Hearts");

    HeartsHUD* hud = MakeHud();
    EXPECT_EQ(contentLabel->text, "15/5");
    EXPECT_FALSE(timerLabel->GetGameObject().Parent()->ActiveSelf());
    (void)hud;
}

struct PaceCase {
    const char* name;
    int secondsPerRiddle;
    bool reachesRiddle20;
};

class HeartsPaceTest : public HeartsTest, public ::testing::WithParamInterface<PaceCase> {};

// A new player on the bundled configuration starts riddle after riddle, one heart each, while the counter
// ticks once a second in between: at a player's pace riddle 20 still starts; a player racing through gets
// stopped, so hearts still gate.
TEST_P(HeartsPaceTest, TheBundledHeartsCarryAFirstSessionToRiddle20) {
    const PaceCase& c = GetParam();
    std::ifstream file(std::filesystem::path(OSTRILON_SOURCE_DIR) / "assets/Data/remote_config.json");
    ASSERT_TRUE(file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    GameSystem::Instance().OnGameConfigLoaded(text);
    ASSERT_EQ(Wallet().TotalHearts(), GameSystem::Instance().MaxHearts());  // a fresh install starts full
    HeartsHUD* hud = MakeHud();
    int started = 0;
    while (started < 20 && Wallet().TotalHearts() > 0) {
        Wallet().AddHeart(-1);
        ++started;
        for (int s = 0; s < c.secondsPerRiddle; ++s)
            hud->Tick();
    }
    EXPECT_EQ(started == 20, c.reachesRiddle20) << "riddles started: " << started;
}

INSTANTIATE_TEST_SUITE_P(Paces, HeartsPaceTest,
                         ::testing::Values(PaceCase{"ThirtySeconds", 30, true},
                                           PaceCase{"TwentyFiveSeconds", 25, true},
                                           PaceCase{"TenSeconds", 10, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
