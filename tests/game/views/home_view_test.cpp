// The home screen on the game's own scenes: the mode list's lock texts, order and scrolling, the level grid,
// the result's pay-out (cash by multiplier, IQ on a first win) and the interstitial gate of level starts.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/economy/daily_view.h"
#include "game/economy/flyer_manager.h"
#include "game/economy/out_of_hearts_view.h"
#include "game/levels/level.h"
#include "game/model/offline_data.h"
#include "game/play/game.h"
#include "game/services/channel_events.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"
#include "game/views/home_view.h"
#include "game/views/mode_list_edge.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::GameSystem;
using OstrilonGame::HomeView;
using OstrilonGame::UILayer;
using HomeState = OstrilonGame::HomeView::State;
using GameState = OstrilonGame::Game::State;
/// The riddles of the bundled trick mode.
constexpr int RIDDLES = 50;

class HomeViewTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
    }
    /// Boots with the first `won` riddles already won.
    void Boot(int won) {
        for (int i = 1; i <= won; ++i)
            Corvane::GameApplication::Instance().Played().Add("Tricky_" + std::to_string(i));
        engine::SceneManager::LoadSceneAsync("boot");
        ASSERT_TRUE(RunUntil([] { return GameSystem::Instance().IsLoaded(); }, 1200));
        Frames(3);
    }
    OstrilonGame::Game& TheGame() { return *OstrilonGame::Game::Instance(); }
    HomeView* Home() {
        return OstrilonGame::UIManager::Instance()->GetActiveView<HomeView>(UILayer::FOREGROUND);
    }
    /// Opens the home screen from the running level at START and goes on as a guest.
    HomeView* OpenMain() {
        EXPECT_TRUE(RunUntil(
            [&] { return Home() || (TheGame().state == GameState::RUN && !TheGame().IsLoadingLevel()); },
            600));
        if (!Home()) TheGame().GoHome(true);  // from a running level: in game, straight to the modes
        EXPECT_TRUE(RunUntil(
            [&] { return Home() && (Home()->state == HomeState::MAIN || Home()->state == HomeState::LOGIN); },
            600));
        // A start without a level to play greets the player, who goes on as a guest.
        if (Home() && Home()->state == HomeState::LOGIN) Home()->OnGuestButtonPressed();
        return Home();
    }
    /// Wins the running level and waits for the result screen.
    HomeView* WinToResult() {
        EXPECT_TRUE(
            RunUntil([&] { return TheGame().state == GameState::RUN && !TheGame().IsLoadingLevel(); }, 600));
        TheGame().CurrentLevel()->SetWin();
        EXPECT_TRUE(RunUntil([&] { return Home() && Home()->state == HomeState::RESULT; }, 600));
        return Home();
    }
    /// Makes the next super-multiplier draw come out as `super`: with an identity shuffle the draws cycle
    /// through one fixed order of 0..9, so ten draws show the order and the rest is skipping ahead.
    static void ArrangeSuperDraw(bool super) {
        GameSystem& system = GameSystem::Instance();
        system.SetShuffleSource([](int lo, int) { return lo; });
        std::vector<bool> cycle;
        for (int i = 0; i < 10; ++i)
            cycle.push_back(system.HasSuperMultiplier());
        size_t skip = 0;
        while (skip < cycle.size() && cycle[skip] != super)
            ++skip;
        for (size_t i = 0; i < skip; ++i)
            system.HasSuperMultiplier();
    }
    std::vector<std::string> Order(HomeView* home) {
        std::vector<std::string> names;
        for (const auto& h : home->ModeItems())
            if (auto* item = h.Get()) names.push_back(item->ModeName());
        return names;
    }
};

TEST_F(HomeViewTest, ALockedModeCountsTheListLevelsStillToWin) {
    Boot(2);
    HomeView* home = OpenMain();
    ASSERT_EQ(home->state, HomeState::MAIN);
    EXPECT_TRUE(home->IsPanelShown(HomeView::MODE_VIEW));
    EXPECT_TRUE(home->IsPanelShown(HomeView::GENERAL_VIEW));
    ASSERT_EQ(home->ModeItems().size(), static_cast<size_t>(GameSystem::Instance().ModesCount()));
    OstrilonGame::ModeItem* draw = home->ModeItems()[1].Get();
    ASSERT_EQ(draw->ModeName(), "DrawPuzzle3D");
    EXPECT_FALSE(draw->IsUnlocked());
    EXPECT_FALSE(draw->PlayButtonShown());
    // Draw puzzles unlock at 4 won levels; 2 are won.
    auto* lockText = draw->GetGameObject().Find("LockIcon/LockText")->GetComponent<engine::Text>();
    EXPECT_EQ(lockText->text, "Win 2 more levels to unlock");
    draw->OnBannerPressed();
    EXPECT_EQ(home->state, HomeState::MAIN);
    EXPECT_TRUE(home->Scene()->Character()->IsDialogShown());
    EXPECT_FALSE(home->Scene()->Character()->IsIQPointShown());
    OstrilonGame::ModeItem* tricky = home->ModeItems()[0].Get();
    EXPECT_EQ(tricky->CompletedCount(), 2);
    EXPECT_TRUE(tricky->PlayButtonShown());
    EXPECT_FALSE(tricky->IsNew());
}

TEST_F(HomeViewTest, EveryModeHasABannerWithItsArtAndItsUnlockRule) {
    Boot(10);
    HomeView* home = OpenMain();
    ASSERT_EQ(home->state, HomeState::MAIN);
    GameSystem& system = GameSystem::Instance();
    ASSERT_EQ(home->ModeItems().size(), static_cast<size_t>(system.ModesCount()));
    // Unlocks at 8, 12, 16, 20 and 24 won levels: 10 are won.
    const std::map<std::string, std::string> locks = {{"TrickyTest", ""},
                                                      {"DrawPuzzle3D", ""},
                                                      {"Monkeys", ""},
                                                      {"Shadow", "Win 2 more levels to unlock"},
                                                      {"Pieces", "Win 6 more levels to unlock"},
                                                      {"MultipleChoice", "Win 10 more levels to unlock"},
                                                      {"BombNumber", "Win 14 more levels to unlock"}};
    ASSERT_EQ(locks.size(), home->ModeItems().size());
    for (const auto& handle : home->ModeItems()) {
        OstrilonGame::ModeItem* item = handle.Get();
        ASSERT_NE(item, nullptr);
        const OstrilonGame::ModeData* mode = system.GetMode(item->ID());
        ASSERT_NE(mode, nullptr);
        SCOPED_TRACE(mode->name);
        auto* art = item->GetGameObject().Find("BannerArt")->GetComponent<engine::UiImage>();
        EXPECT_EQ(art->sprite, mode->BannerPath);
        EXPECT_TRUE(engine::Resources::Locate(mode->BannerPath, {".sprite.json"})) << mode->BannerPath;
        auto lock = locks.find(mode->name);
        ASSERT_NE(lock, locks.end());
        EXPECT_EQ(item->IsUnlocked(), lock->second.empty());
        if (!lock->second.empty()) {
            auto* text = item->GetGameObject().Find("LockIcon/LockText")->GetComponent<engine::Text>();
            EXPECT_EQ(text->text, lock->second);
        }
    }
}

TEST_F(HomeViewTest, TheModeListScrollsInsideItsPanelAndFadesWhatLeavesItsTop) {
    Boot(2);
    HomeView* home = OpenMain();
    ASSERT_EQ(home->state, HomeState::MAIN);
    engine::GameObject* panel = home->GetGameObject().Find("ModeView");
    engine::GameObject* list = home->GetGameObject().Find("ModeView/ModesParent");
    ASSERT_TRUE(panel && list);
    ASSERT_TRUE(RunUntil([&] { return engine::CanvasGroup::Alpha(*panel) == 1.0f; }, 600));  // shown
    auto* scroll = panel->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const engine::Rect view = panel->GetComponent<engine::RectTransform>()->CanvasRect();
    auto rect = [](engine::GameObject* b) { return b->GetComponent<engine::RectTransform>()->CanvasRect(); };
    std::vector<engine::GameObject*> banners;  // top to bottom, as placed
    for (size_t i = 0; i < list->ChildCount(); ++i)
        banners.push_back(list->Child(i));
    std::sort(banners.begin(), banners.end(),
              [&](engine::GameObject* a, engine::GameObject* b) { return rect(a).YMax() > rect(b).YMax(); });
    ASSERT_EQ(banners.size(), home->ModeItems().size() + 1);  // the creative group and every mode
    EXPECT_EQ(banners.back(), &home->ModeItems().back()->GetGameObject());
    // At the start the list hangs from the panel's top, so nothing covers the room and the character, and
    // the list is longer than the panel.
    for (engine::GameObject* b : banners)
        EXPECT_LE(rect(b).YMax(), view.YMax() + 0.5f) << b->Path();
    EXPECT_LT(rect(banners.back()).YMin(), view.YMin());
    EXPECT_FLOAT_EQ(engine::CanvasGroup::Alpha(*banners.front()), 1.0f);
    // Scrolled to the end, the last banner lies wholly inside the panel and takes taps; the first one,
    // pushed up over the room, has faded and lets taps through.
    scroll->SetNormalizedPosition(0, 1);
    Frames(2);
    const engine::Rect last = rect(banners.back());
    EXPECT_GE(last.YMin(), view.YMin() - 0.5f);
    EXPECT_LE(last.YMax(), view.YMax() + 0.5f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::Alpha(*banners.back()), 1.0f);
    EXPECT_TRUE(engine::CanvasGroup::BlocksPointer(*banners.back()));
    EXPECT_FLOAT_EQ(engine::CanvasGroup::Alpha(*banners.front()), 0.0f);
    EXPECT_FALSE(engine::CanvasGroup::BlocksPointer(*banners.front()));
}

TEST(ModeListEdgeTest, ABannerFadesAsItRisesAboveThePanelTop) {
    using OstrilonGame::ModeListEdge;
    // A banner 100 high under a panel top at 500: inside, at the edge, 30 (half the fade) and 60 above.
    EXPECT_FLOAT_EQ(ModeListEdge::EdgeAlpha(300, 400, 500), 1.0f);
    EXPECT_FLOAT_EQ(ModeListEdge::EdgeAlpha(400, 500, 500), 1.0f);
    EXPECT_NEAR(ModeListEdge::EdgeAlpha(430, 530, 500), 0.5f, 1e-5f);
    EXPECT_NEAR(ModeListEdge::EdgeAlpha(460, 560, 500), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ModeListEdge::EdgeAlpha(900, 1000, 500), 0.0f);
}

TEST_F(HomeViewTest, AFinishedModeGoesLastWithoutPlayButtonAndANewModeFirst) {
    Boot(RIDDLES);
    HomeView* home = OpenMain();
    const std::vector<std::string> order = Order(home);
    ASSERT_EQ(order.size(), static_cast<size_t>(GameSystem::Instance().ModesCount()));
    EXPECT_EQ(order.front(), "DrawPuzzle3D");
    EXPECT_EQ(order.back(), "TrickyTest");
    OstrilonGame::ModeItem* draw = home->ModeItems()[0].Get();
    OstrilonGame::ModeItem* tricky = home->ModeItems().back().Get();
    EXPECT_TRUE(draw->IsNew());
    EXPECT_TRUE(draw->PlayButtonShown());
    EXPECT_TRUE(tricky->IsCompleted());
    EXPECT_FALSE(tricky->PlayButtonShown());
    // The play button of the new mode starts its first level, spending a heart.
    const int hearts = GameSystem::Instance().Player().TotalHearts();
    draw->OnPlayButtonPressed();
    EXPECT_EQ(home->state, HomeState::NEXT);
    EXPECT_EQ(GameSystem::Instance().Player().TotalHearts(), hearts - 1);
    EXPECT_EQ(GameSystem::Instance().GetLevelName(), "Draw_1");
}

TEST_F(HomeViewTest, TheGridOffersTheWonLevelsAndTheNextOneOnly) {
    Boot(3);
    HomeView* home = OpenMain();
    home->ModeItems()[0]->OnBannerPressed();
    ASSERT_EQ(home->state, HomeState::MODE_LEVELS);
    EXPECT_TRUE(home->IsPanelShown(HomeView::LEVELS_VIEW));
    EXPECT_FALSE(home->IsPanelShown(HomeView::MODE_VIEW));
    auto buttons = home->levelView->Buttons();
    ASSERT_EQ(buttons.size(), static_cast<size_t>(RIDDLES));
    for (int i = 0; i < RIDDLES; ++i) {
        EXPECT_EQ(buttons[i]->IsWon(), i < 3) << i;
        EXPECT_EQ(buttons[i]->IsActive(), i <= 3) << i;
    }
    // The back key leaves the grid for the modes, as its back button does.
    Corvane::BoolEvent::Get("BackButton").Raise(true);
    ASSERT_TRUE(RunUntil([&] { return home->state == HomeState::MAIN; }, 60));
    home->ModeItems()[0]->OnBannerPressed();
    ASSERT_EQ(home->state, HomeState::MODE_LEVELS);
    buttons = home->levelView->Buttons();
    // A locked level refuses: the failure sound, not the accept sound, a shake that ends where it began,
    // and the grid stays.
    auto* lockedRect = buttons[5]->GetGameObject().GetComponent<engine::RectTransform>();
    const float restX = lockedRect->anchoredPosition.x;
    const size_t soundsBefore = OstrilonGame::SoundSystem::Instance()->Recent().size();
    buttons[5]->OnPressed();
    EXPECT_EQ(home->state, HomeState::MODE_LEVELS);
    const auto& recent = OstrilonGame::SoundSystem::Instance()->Recent();
    ASSERT_EQ(recent.size(), soundsBefore + 1);
    EXPECT_EQ(recent.back().id, OstrilonGame::SoundIDs::SFX_FAILED);
    EXPECT_TRUE(buttons[5]->IsShaking());
    bool moved = false;
    for (int f = 0; f < 12; ++f, Frames(1))
        moved = moved || lockedRect->anchoredPosition.x != restX;
    EXPECT_TRUE(moved);
    ASSERT_TRUE(RunUntil([&] { return !buttons[5]->IsShaking(); }, 60));
    EXPECT_EQ(lockedRect->anchoredPosition.x, restX);
    EXPECT_EQ(home->state, HomeState::MODE_LEVELS);
    buttons[1]->OnPressed();  // replay a won level
    EXPECT_EQ(home->state, HomeState::NEXT);
    ASSERT_TRUE(
        RunUntil([&] { return TheGame().state == GameState::RUN && !TheGame().IsLoadingLevel(); }, 900));
    EXPECT_EQ(Corvane::GameApplication::Instance().GetLevelName(), "Tricky_2");
}

TEST_F(HomeViewTest, TheHeartsTimerLeavesTheSettingsButtonFree) {
    Boot(3);
    HomeView* home = OpenMain();
    ASSERT_EQ(home->state, HomeState::MAIN);
    GameSystem::Instance().Player().AddHeart(-1);  // below the limit: the countdown shows under the pill
    Frames(3);
    engine::GameObject* timer = home->GetGameObject().Find("GeneralView/HeartsHUD/TimerGroup");
    engine::GameObject* settings = home->GetGameObject().Find("GeneralView/SideButtons/SettingButton");
    ASSERT_TRUE(timer && settings);
    ASSERT_TRUE(timer->ActiveInHierarchy());
    const engine::Rect timerRect = timer->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect buttonRect = settings->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GT(timerRect.width, 0);
    EXPECT_FALSE(timerRect.Overlaps(buttonRect))
        << "timer y " << timerRect.y << ".." << timerRect.y + timerRect.height << ", button top "
        << buttonRect.y + buttonRect.height;
}

struct PayCase {
    const char* name;
    bool super;  // the result's draw of the super multiplier
    bool video;
    int cash;
    int flyers;
};

class HomePayOutTest : public HomeViewTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(HomePayOutTest, LevelCashTimesTheMultiplierFliesToTheWallet) {
    const PayCase& c = GetParam();
    Boot(0);
    ArrangeSuperDraw(c.super);
    HomeView* home = WinToResult();
    auto& wallet = GameSystem::Instance().Player();
    EXPECT_EQ(wallet.TotalCash(), 0);
    EXPECT_TRUE(home->IsPanelShown(HomeView::RESULT_VIEW));
    if (c.video)
        home->OnRewardButtonPressed();
    else
        home->OnGetButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return home->state == HomeState::ADD_CASH; }, 600));
    EXPECT_EQ(OstrilonGame::FlyerManager::Instance()->InFlight(), c.flyers + 5);  // cash and 5 brains
    ASSERT_TRUE(RunUntil([&] { return OstrilonGame::FlyerManager::Instance()->InFlight() == 0; }, 600));
    EXPECT_EQ(wallet.TotalCash(), c.cash);
    EXPECT_EQ(wallet.IQPoints(), 96);
}

INSTANTIATE_TEST_SUITE_P(Rewards, HomePayOutTest,
                         ::testing::Values(PayCase{"Collect", false, false, 100, 5},
                                           PayCase{"VideoDoubles", false, true, 200, 10},
                                           PayCase{"SuperDrawTriples", true, true, 300, 10}),
                         [](const ::testing::TestParamInfo<PayCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(HomeViewTest, IQOnlyForAFirstWinAndTheFirstStartHasNoInterstitial) {
    Boot(0);
    auto& ads = Corvane::GameApplication::Instance().Ads();
    HomeView* home = WinToResult();
    home->OnGetButtonPressed();
    // Level 2 starts from the result: the run's first start from home shows no interstitial.
    ASSERT_TRUE(RunUntil(
        [&] { return TheGame().state == GameState::RUN && !TheGame().IsLoadingLevel() && !Home(); }, 900));
    EXPECT_EQ(ads.InterstitialsShown(), 0);
    EXPECT_EQ(GameSystem::Instance().Player().IQPoints(), 96);
    // Replay level 1 and win it again: cash again, no IQ; this start shows an interstitial.
    ASSERT_TRUE(GameSystem::Instance().SelectLevel(0, 0));
    TheGame().LoadLevel(false);
    home = WinToResult();
    EXPECT_FALSE(home->rewardIQ);
    home->OnGetButtonPressed();
    ASSERT_TRUE(RunUntil(
        [&] { return TheGame().state == GameState::RUN && !TheGame().IsLoadingLevel() && !Home(); }, 900));
    EXPECT_EQ(GameSystem::Instance().Player().IQPoints(), 96);
    EXPECT_EQ(GameSystem::Instance().Player().TotalCash(), 200);
    EXPECT_EQ(ads.InterstitialsShown(), 1);
}

TEST_F(HomeViewTest, ARewardOfZeroFliesNothingAndOnlyPlaysTheSound) {
    Boot(0);
    ASSERT_TRUE(RunUntil([] { return OstrilonGame::FlyerManager::Instance() != nullptr; }, 60));
    OstrilonGame::FlyerManager::Instance()->SpawnAt({0.5f, 0.5f}, {0.1f, 0.9f}, 0,
                                                    OstrilonGame::IconPack::CASH);
    EXPECT_EQ(OstrilonGame::FlyerManager::Instance()->InFlight(), 0);
    Frames(90);
    EXPECT_EQ(GameSystem::Instance().Player().TotalCash(), 0);
    bool played = false;
    for (const auto& s : OstrilonGame::SoundSystem::Instance()->Recent())
        played = played || s.id == OstrilonGame::SoundIDs::SFX_RECEIVE_CASH;
    EXPECT_TRUE(played);
}

}  // namespace

namespace {

struct HeartsCase {
    const char* name;
    bool refill;      // the player refills by video in the out-of-hearts view
    HomeState after;  // where the home screen goes when the view closes
};

class HomeOutOfHeartsTest : public HomeViewTest, public ::testing::WithParamInterface<HeartsCase> {};

TEST_P(HomeOutOfHeartsTest, WithoutHeartsTheRefillOfferDecidesWhetherTheLevelStarts) {
    const HeartsCase& c = GetParam();
    Boot(0);
    HomeView* home = WinToResult();
    auto& wallet = GameSystem::Instance().Player();
    wallet.SetHeart(0);
    home->OnGetButtonPressed();
    auto* ui = OstrilonGame::UIManager::Instance();
    ASSERT_TRUE(RunUntil(
        [&] {
            return home->state == HomeState::OUT_OF_HEARTS && !ui->IsLayerEmpty(UILayer::OVERLAY) &&
                   ui->IsReady();
        },
        600));
    auto* offer = ui->GetActiveView<OstrilonGame::OutOfHeartsView>(UILayer::OVERLAY);
    ASSERT_NE(offer, nullptr);
    if (c.refill)
        offer->OnVideoButtonPressed();
    else
        offer->OnCloseButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return !Home() || home->state != HomeState::OUT_OF_HEARTS; }, 900));
    if (c.after == HomeState::NEXT) {
        // The refilled hearts (the video's share, above the maximum too) pay the start: one is spent.
        ASSERT_TRUE(RunUntil(
            [&] { return TheGame().state == GameState::RUN && !TheGame().IsLoadingLevel() && !Home(); },
            900));
        EXPECT_EQ(Corvane::GameApplication::Instance().GetLevelName(), "Tricky_2");
        const int refill = GameSystem::Instance().Parameters().RvHearts();
        EXPECT_EQ(wallet.TotalHearts(),
                  (refill > 0 ? refill : OstrilonGame::OutOfHeartsView::DEFAULT_RV_HEARTS) - 1);
    } else {
        EXPECT_EQ(home->state, HomeState::MAIN);
        EXPECT_EQ(wallet.TotalHearts(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Hearts, HomeOutOfHeartsTest,
                         ::testing::Values(HeartsCase{"Refilled", true, HomeState::NEXT},
                                           HeartsCase{"Declined", false, HomeState::MAIN}),
                         [](const ::testing::TestParamInfo<HeartsCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(HomeViewTest, AUserMadeLevelStartsWithoutSpendingAHeart) {
    Boot(2);
    HomeView* home = OpenMain();
    auto* store = OstrilonGame::LevelLoader::Instance();
    ASSERT_NE(store, nullptr);
    store->SetActiveOnlineLevel("", "my draft", "", "");
    const int hearts = GameSystem::Instance().Player().TotalHearts();
    home->TriggerNextState();
    EXPECT_EQ(home->state, HomeState::NEXT);
    EXPECT_EQ(GameSystem::Instance().Player().TotalHearts(), hearts);
}

}  // namespace

namespace {

TEST_F(HomeViewTest, TheDailyRewardWaitsForTheModesOrTheResultAndComesOncePerRun) {
    Corvane::WallClock::SetStart(*Corvane::WallClock::ParseIso8601("2026-12-23T12:00:00Z"));
    OstrilonGame::OfflineData::SetString(OstrilonGame::DailyReward::DAILY_CHECK, "12/22/2026");
    Boot(RIDDLES);  // nothing left to play in the open modes: the run starts on the home screen, at the
                    // greeting
    auto* ui = OstrilonGame::UIManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return Home() && Home()->state == HomeState::LOGIN; }, 600));
    Frames(120);
    EXPECT_TRUE(ui->IsLayerEmpty(UILayer::OVERLAY));  // not over the greeting
    Home()->OnGuestButtonPressed();
    ASSERT_TRUE(RunUntil(
        [&] { return ui->GetActiveView<OstrilonGame::DailyView>(UILayer::OVERLAY) != nullptr; }, 300));
    ui->GetActiveView<OstrilonGame::DailyView>(UILayer::OVERLAY)->OnCollectButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return ui->IsLayerEmpty(UILayer::OVERLAY) && ui->IsReady(); }, 300));
    // Back on the modes for a while: the reward does not come again in this run.
    OstrilonGame::OfflineData::SetString(OstrilonGame::DailyReward::DAILY_CHECK, "12/22/2026");
    Home()->OnHomeButtonPressed();
    Frames(120);
    EXPECT_TRUE(ui->IsLayerEmpty(UILayer::OVERLAY));
}

}  // namespace
