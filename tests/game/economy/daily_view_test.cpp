// The daily reward: the day rules over the wall clock, the weekly table, doubling and the hint offer.
#include "game/economy/daily_view.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/model/offline_data.h"
#include "game/services/utils.h"
#include "tests/game/game_fixture.h"

using namespace std::chrono;
using OstrilonGame::DailyReward;
using OstrilonGame::DailyView;
using OstrilonGame::GameSystem;
using OstrilonGame::OfflineData;

namespace {

class DailyTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        SetNow("2026-12-23T12:00:00Z");
    }
    void SetNow(const char* iso) { Corvane::WallClock::SetStart(*Corvane::WallClock::ParseIso8601(iso)); }
    OstrilonGame::PlayerData& Wallet() { return GameSystem::Instance().Player(); }
    DailyView* MakeView() {
        auto* scene = engine::SceneManager::CreateScene("ui" + std::to_string(++views));
        auto* root = engine::GameObject::CreateIn(*scene, "DailyReward");
        auto* panel = engine::GameObject::Create("Panel", &root->GetTransform());
        auto* bonuses = engine::GameObject::Create("Bonuses", &panel->GetTransform());
        hintLabel =
            engine::GameObject::Create("HintBonus", &bonuses->GetTransform())->AddComponent<engine::Text>();
        cashLabel =
            engine::GameObject::Create("CashBonus", &bonuses->GetTransform())->AddComponent<engine::Text>();
        auto* view = root->AddComponent<DailyView>();
        view->OnLoaded();
        return view;
    }
    engine::Text *hintLabel = nullptr, *cashLabel = nullptr;
    int views = 0;
};

TEST_F(DailyTest, DayRulesOverTheClock) {
    // First run: nothing due, today stored.
    EXPECT_FALSE(DailyReward::IsDue());
    EXPECT_EQ(OfflineData::GetString(DailyReward::DAILY_CHECK), "12/23/2026");
    struct Case {
        const char* now;
        bool due;
    };
    for (const Case& c : {Case{"2026-12-23T23:59:00Z", false}, Case{"2026-12-24T00:00:01Z", true},
                          Case{"2026-12-26T08:00:00Z", true}, Case{"2026-12-22T08:00:00Z", false},
                          Case{"2026-12-21T00:00:01Z", false}, Case{"2026-12-20T12:00:00Z", true}}) {
        SetNow(c.now);
        EXPECT_EQ(DailyReward::IsDue(), c.due) << c.now;
    }
    // A value that does not read as a date is replaced by today, without a reward.
    OfflineData::SetString(DailyReward::DAILY_CHECK, "yesterday");
    SetNow("2026-12-30T10:00:00Z");
    EXPECT_FALSE(DailyReward::IsDue());
    EXPECT_EQ(OfflineData::GetString(DailyReward::DAILY_CHECK), "12/30/2026");
}

TEST_F(DailyTest, CheckedOnlyOncePerRun) {
    OfflineData::SetString(DailyReward::DAILY_CHECK, "12/20/2026");
    EXPECT_TRUE(DailyReward::CheckDailyStatus());
    EXPECT_FALSE(DailyReward::CheckDailyStatus());
    DailyReward::ResetRun();  // a new launch
    EXPECT_TRUE(DailyReward::CheckDailyStatus());
}

TEST_F(DailyTest, WeeklyTableRepeatsWhileTheDayCountGoesOn) {
    GameSystem::Instance().Parameters().InitDefaultValue();
    const int hints[] = {1, 1, 1, 2, 2, 2, 3, 1};
    Wallet().SetHint(0);
    Wallet().SetCash(0);
    int totalHints = 0;
    for (int day = 0; day < 8; ++day) {
        DailyView* view = MakeView();
        EXPECT_EQ(view->daysCount, day);
        EXPECT_EQ(view->rewards, hints[day]) << "day " << day + 1;
        EXPECT_EQ(hintLabel->text, "+" + std::to_string(hints[day]));
        EXPECT_EQ(cashLabel->text, "+" + std::to_string(hints[day] * 750));
        view->Claim();
        totalHints += hints[day];
        EXPECT_EQ(OfflineData::GetInt(DailyReward::DAY_COUNT), day + 1);
    }
    EXPECT_EQ(Wallet().TotalHint(), totalHints);
    EXPECT_EQ(Wallet().TotalCash(), totalHints * 750);
    EXPECT_EQ(OfflineData::GetString(DailyReward::DAILY_CHECK), "12/23/2026");
    EXPECT_FALSE(DailyReward::IsDue());  // collected today
    EXPECT_EQ(DailyReward::StateJson(), R"({"day": 9, "claimedToday": true, "streak": 8})");
}

TEST_F(DailyTest, DoublingByVideoOnDaySeven) {
    GameSystem::Instance().Parameters().InitDefaultValue();
    OfflineData::SetInt(DailyReward::DAY_COUNT, 6);
    Wallet().SetHint(0);
    Wallet().SetCash(0);
    DailyView* view = MakeView();
    view->OnRewardButtonPressed();  // no video ready: nothing happens
    EXPECT_EQ(Wallet().TotalHint(), 0);
    Corvane::GameApplication::Instance().isDebugMode = true;  // stands in for a video watched to the end
    view->OnRewardButtonPressed();
    EXPECT_EQ(Wallet().TotalHint(), 6);
    EXPECT_EQ(Wallet().TotalCash(), 4500);
    EXPECT_EQ(Corvane::TrackingManager::Sent().back().name, "rv_double_daily");
    view->OnCollectButtonPressed();  // already claimed
    EXPECT_EQ(Wallet().TotalHint(), 6);
}

TEST_F(DailyTest, CashFactorZeroOffersOnlyHints) {
    OstrilonGame::GameParam params;
    params.levelCash = 100;
    GameSystem::Instance().Parameters().SetGameData(params);
    Wallet().SetCash(0);
    Wallet().SetHint(0);
    DailyView* view = MakeView();
    EXPECT_FALSE(cashLabel->GetGameObject().ActiveSelf());
    view->Claim();
    EXPECT_EQ(Wallet().TotalHint(), 1);
    EXPECT_EQ(Wallet().TotalCash(), 0);
}

}  // namespace
