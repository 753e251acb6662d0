// The in-level HUD and the trick-puzzle level under the play controller on the game's own scenes: free and
// paid hints, the offer with no hints, the locks of the result stamp, touch markers, the title of a
// user-made level, a level's goal line and top-bar buttons, "Try again!", the hint timing with and without a
// listener, and a win counted once.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/levels/hint_view.h"
#include "game/levels/trick/hint_listener.h"
#include "game/levels/trick/trick_level.h"
#include "game/play/game.h"
#include "game/play/hud_view.h"
#include "game/services/tracking_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

using OstrilonGame::Game;
using OstrilonGame::HUDView;
using OstrilonGame::UILayer;

class HudViewTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
    }
    void TearDown() override {
        OstrilonGame::GameSystem::SetAuthorLevel("");
        GameFixture::TearDown();
    }
    /// Boots into `level` (the first unplayed one when empty) and waits out the splash.
    void Boot(const std::string& level = "") {
        OstrilonGame::GameSystem::SetAuthorLevel(level);
        engine::SceneManager::LoadSceneAsync("boot");
        ASSERT_TRUE(RunUntil(
            [] {
                auto* g = Game::Instance();
                auto* ui = OstrilonGame::UIManager::Instance();
                return g && g->state == Game::State::RUN && !g->IsLoadingLevel() && ui && ui->IsReady() &&
                       ui->IsLayerEmpty(UILayer::LOGO_LAYER);
            },
            1500));
    }
    Game& TheGame() { return *Game::Instance(); }
    HUDView& Hud() { return *dynamic_cast<HUDView*>(TheGame().Hud()); }
    TrickyTest::Level& Level() { return *dynamic_cast<TrickyTest::Level*>(TheGame().CurrentLevel()); }
    OstrilonGame::PlayerData& Wallet() { return OstrilonGame::GameSystem::Instance().Player(); }
    bool HintOpen() {
        auto* ui = OstrilonGame::UIManager::Instance();
        return ui->GetActiveView<OstrilonGame::HintView>(UILayer::OVERLAY) != nullptr;
    }
    /// A finger pressed at a world point and released after `hold` seconds.
    void TapWorld(float x, float y, float hold = 1.0f / 60) {
        engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint({x, y, 0});
        engine::Input::FeedPointer(0, {s.x, s.y}, true);
        Frames(std::max(1, static_cast<int>(hold * 60)));
        engine::Input::FeedPointer(0, {s.x, s.y}, false);
        Frames(2);
    }
};

TEST_F(HudViewTest, TheFirstCuratedLevelHasItsHintFreeFromTheStart) {
    Boot();
    EXPECT_EQ(Hud().levelNumber, 1);
    EXPECT_EQ(Hud().Title(), "Level 1");
    EXPECT_TRUE(Hud().IsFreeHint());
    EXPECT_TRUE(Hud().IsFreeHintButtonShown());
    EXPECT_TRUE(Hud().IsHintButtonShown());
    int hints = Wallet().TotalHint();
    Hud().OnHintButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }, 120));
    EXPECT_EQ(Wallet().TotalHint(), hints);
    auto* hint = OstrilonGame::UIManager::Instance()->GetActiveView<OstrilonGame::HintView>(UILayer::OVERLAY);
    EXPECT_EQ(hint->Content(), "Don't trust the picture.\nThink about real sizes!");
}

TEST_F(HudViewTest, WithNoHintsThePressOpensTheOfferAndNotTheHint) {
    Boot("Tricky_2");
    EXPECT_FALSE(Hud().IsFreeHint());
    Wallet().AddHint(-Wallet().TotalHint());
    Hud().OnHintButtonPressed();
    Frames(30);
    EXPECT_FALSE(HintOpen());
    EXPECT_FALSE(Level().IsHintDisplayed());
    auto overlay = OstrilonGame::UIManager::Instance()->Stack(UILayer::OVERLAY);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0]->ViewPath(), "UI/Views/MoreHint");
}

TEST_F(HudViewTest, OnePaidHintMakesTheRestOfTheLevelsHintsFree) {
    Boot("Tricky_2");
    Wallet().AddHint(3 - Wallet().TotalHint());
    Hud().OnHintButtonPressed();
    EXPECT_EQ(Wallet().TotalHint(), 2);
    EXPECT_TRUE(Hud().IsFreeHint());
    EXPECT_TRUE(Hud().IsFreeHintButtonShown());
    bool used = false;
    for (const auto& e : Corvane::TrackingManager::Sent())
        used = used || (e.name == "use_hint" && e.value == "Tricky_2");
    EXPECT_TRUE(used);
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }, 120));
    OstrilonGame::UIManager::Instance()->PopView(UILayer::OVERLAY);
    ASSERT_TRUE(RunUntil([&] { return !Level().IsHintDisplayed(); }, 120));
    Hud().OnHintButtonPressed();
    Hud().OnFreeHintButtonPressed();
    EXPECT_EQ(Wallet().TotalHint(), 2);
}

TEST_F(HudViewTest, HomeAndRestartWaitForTheStampButSkipDoesNot) {
    Boot("Tricky_2");
    Corvane::GameApplication::Instance().isDebugMode = true;  // no ads in the way
    Hud().ShowResultIcon(false);
    EXPECT_TRUE(Hud().AreButtonsLocked());
    Hud().OnHomebuttonPressed();
    Hud().RefreshButtonPressed();
    Frames(5);
    EXPECT_FALSE(TheGame().IsLoadingLevel());
    EXPECT_EQ(TheGame().state, Game::State::RUN);
    Hud().OnSkipButtonPressed();  // debug mode: a watched video at once
    EXPECT_EQ(TheGame().state, Game::State::RESULT);
    EXPECT_TRUE(TheGame().hasWon);
}

TEST_F(HudViewTest, AQuickTapShowsOneMarkerAndALongPressTwo) {
    Boot("Tricky_2");
    TapWorld(0, 2.6f);
    EXPECT_EQ(Hud().TouchMarkersShown(), 1);
    EXPECT_EQ(Hud().ActiveTouchMarkers(), 1);
    Frames(60);
    EXPECT_EQ(Hud().ActiveTouchMarkers(), 0);  // back in the pool when the ripple ends
    TapWorld(0, 2.6f, 0.6f);
    EXPECT_EQ(Hud().TouchMarkersShown(), 3);  // one at the press, one at the release
}

TEST_F(HudViewTest, AUserMadeLevelsTitleNamesItsMakerAndFadesOut) {
    Boot("Tricky_2");
    auto* store = OstrilonGame::LevelLoader::Instance();
    store->SetActiveOnlineLevel("", "Tower", "", "Mia");
    Hud().SetupLevel(TheGame().CurrentLevel());
    EXPECT_EQ(Hud().Title(), "Tower\nMia");
    EXPECT_FALSE(Hud().IsFreeHint());
    EXPECT_FLOAT_EQ(Hud().TitleAlpha(), 1.0f);
    Frames(150);
    EXPECT_NEAR(Hud().TitleAlpha(), 0.5f, 0.02f);
    Frames(160);
    EXPECT_FLOAT_EQ(Hud().TitleAlpha(), 0.0f);
    store->ClearActiveContent();
}

/// A level that keeps the bottom of the screen for play and says what to do, as the draw levels do.
class GoalLevel : public Base::Level {
public:
    std::string GoalText() const override { return "Do it"; }
    bool WantsButtonsAtTop() const override { return true; }
};

TEST_F(HudViewTest, ALevelsGoalLineShowsThenFadesAndItsButtonsGoToTheTopBarAndBack) {
    Boot("Tricky_2");
    auto* hint = Hud().hintButton.Get();
    ASSERT_TRUE(hint);
    auto* rect = hint->GetGameObject().GetComponent<engine::RectTransform>();
    const engine::Vector2 bottom = rect->anchoredPosition;
    EXPECT_EQ(Hud().GoalLine(), "") << "a riddle has no goal line";

    auto* goal = engine::GameObject::Create("GoalLevel")->AddComponent<GoalLevel>();
    Hud().SetupLevel(goal);
    EXPECT_TRUE(Hud().AreButtonsAtTop());
    EXPECT_NE(rect->anchoredPosition.x, bottom.x);
    EXPECT_EQ(Hud().GoalLine(), "Do it");
    Frames(static_cast<int>(HUDView::GOAL_SECONDS * 60) - 10);
    EXPECT_EQ(Hud().GoalLine(), "Do it");
    Frames(static_cast<int>(HUDView::GOAL_FADE * 60) + 20);
    EXPECT_EQ(Hud().GoalLine(), "") << "gone after its time";

    // A loss says "Try again!" over its stamp; a win does not.
    Hud().ShowResultIcon(false);
    EXPECT_TRUE(Hud().IsTryAgainShown());
    Hud().SetupLevel(TheGame().CurrentLevel());
    EXPECT_FALSE(Hud().IsTryAgainShown());
    Hud().ShowResultIcon(true);
    EXPECT_FALSE(Hud().IsTryAgainShown());

    // Back on a riddle, the buttons are where the view has them.
    EXPECT_FALSE(Hud().AreButtonsAtTop());
    EXPECT_EQ(rect->anchoredPosition.x, bottom.x);
    EXPECT_EQ(rect->anchoredPosition.y, bottom.y);
}

TEST_F(HudViewTest, TheSecondWrongTapShowsTheHintsAtOnce) {
    Boot("Tricky_2");
    // The hint timer has run out behind the splash; start it again to see the failures alone.
    TheGame().DeactiveHint();
    Level().BeginLevel(false);
    TapWorld(-1.3f, 1.1f);
    EXPECT_EQ(Level().FailCount(), 1);
    EXPECT_FALSE(Hud().AreButtonsShown());
    Frames(20);
    TapWorld(1.3f, 1.1f);
    EXPECT_EQ(Level().FailCount(), 2);
    EXPECT_TRUE(Hud().AreButtonsShown());
    EXPECT_LT(Level().HintTicker(), TrickyTest::Level::HINT_TIMER);
    EXPECT_EQ(TheGame().state, Game::State::RUN);
}

TEST_F(HudViewTest, HintsAppearAfterOneAndAHalfSecondsOrHalfASecondWithAListener) {
    struct Case {
        const char* level;
        int framesBefore;  // the hint buttons are still hidden after this many frames
        bool free;
    };
    for (Case c : {Case{"Tricky_2", 88, false}, Case{"Tricky_8", 28, true}}) {
        SCOPED_TRACE(c.level);
        Boot(c.level);
        TheGame().DeactiveHint();
        Hud().SetFreeHint(false);
        Level().BeginLevel(false);
        Frames(c.framesBefore);
        EXPECT_FALSE(Hud().AreButtonsShown());
        Frames(4);
        EXPECT_TRUE(Hud().AreButtonsShown());
        EXPECT_EQ(Hud().IsFreeHint(), c.free);
        TearDown();
        SetUpGame(true);
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
    }
}

TEST_F(HudViewTest, ClosingTheHintTellsTheListenerOnce) {
    Boot("Tricky_8");
    int closed = 0;
    Level().listener->hintCloseEvent.AddListener([&] { ++closed; });
    Hud().OnFreeHintButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return Level().IsHintDisplayed(); }, 120));
    OstrilonGame::UIManager::Instance()->PopView(UILayer::OVERLAY);
    ASSERT_TRUE(RunUntil([&] { return !Level().IsHintDisplayed(); }, 120));
    Frames(30);
    EXPECT_EQ(closed, 1);
}

TEST_F(HudViewTest, ASecondSetWinCountsNoSecondWin) {
    Boot("");
    // A host between the level and the controller sees both calls; the controller counts one win.
    gametest::RecordingHost host;
    host.next = &TheGame();
    Level().Init(&host);
    Level().SetWin();
    Level().SetWin();
    EXPECT_EQ(host.wins, 2);
    EXPECT_EQ(OstrilonGame::GameSystem::Instance().GetCompletedLevelsInMode(0), 1);
    EXPECT_EQ(TheGame().state, Game::State::RESULT);
}

}  // namespace
