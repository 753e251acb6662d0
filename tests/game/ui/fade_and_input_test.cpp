// The black fade across the play flow (going home, then loading a level) and the touch questions of
// InputWrapper over the engine's touch list.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "game/play/game.h"
#include "game/ui/input_wrapper.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::Game;
using OstrilonGame::InputWrapper;
using OstrilonGame::UIManager;
using State = Game::State;

class FadeFlowTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
        engine::SceneManager::LoadSceneAsync("boot");
        ASSERT_TRUE(RunUntil([] { return OstrilonGame::GameSystem::Instance().IsLoaded(); }, 2400));
        ASSERT_TRUE(RunUntil(
            [] { return Game::Instance()->state == State::RUN && UIManager::Instance()->IsReady(); }));
    }
    /// Runs until `done`, noting the highest overlay alpha seen on the way.
    template <typename F>
    float RunNoting(F done) {
        float highest = 0;
        RunUntil([&] {
            highest = std::max(highest, UIManager::Instance()->OverlayAlpha());
            return done();
        });
        return highest;
    }
};

TEST_F(FadeFlowTest, FadesCoverGoingHomeAndALevelLoadUncoversOnlyAfterAFadeOut) {
    UIManager& ui = *UIManager::Instance();
    Game& game = *Game::Instance();
    game.GoHome(false);
    float covered = RunNoting(
        [&] { return ui.GetActiveView<OstrilonGame::HomeView>(OstrilonGame::UILayer::FOREGROUND); });
    EXPECT_EQ(covered, 1);
    // The home view opens behind the fade and takes it away once its scene is there.
    ASSERT_TRUE(RunUntil([&] { return !ui.NeedFadeIn() && ui.IsReady(); }, 600));
    EXPECT_EQ(ui.OverlayAlpha(), 0);

    // A fade-out followed later by a level load: the load's last step fades back in.
    auto out = ui.StartTask(ui.FadeOut());
    ASSERT_TRUE(RunUntil([&] { return out.IsDone(); }, 60));
    Frames(10);
    EXPECT_EQ(ui.OverlayAlpha(), 1);  // still covered: nothing fades in by itself
    game.LoadLevel(false);
    ASSERT_TRUE(RunUntil([&] { return game.state == State::RUN && !game.IsLoadingLevel(); }, 1200));
    EXPECT_FALSE(ui.NeedFadeIn());
    EXPECT_EQ(ui.OverlayAlpha(), 0);

    // A replay without a fade-out does not flash the overlay.
    game.ResetLevel(true);
    float flashed = RunNoting([&] { return game.state == State::RUN && !game.IsLoadingLevel(); });
    EXPECT_EQ(flashed, 0);
}

class InputWrapperTest : public gametest::GameFixture {};

TEST_F(InputWrapperTest, TouchesBeginMoveAndEndByIndex) {
    EXPECT_EQ(InputWrapper::TouchCount(), 0);
    EXPECT_FALSE(InputWrapper::IsTouchOnScreen());
    EXPECT_FALSE(InputWrapper::GetTouchDown(0));
    EXPECT_FALSE(InputWrapper::GetTouchUp(0));
    EXPECT_EQ(InputWrapper::GetTouchPosition(0), engine::Vector3());

    engine::Input::FeedPointer(0, {100, 200}, true);
    Frames(1);
    EXPECT_EQ(InputWrapper::TouchCount(), 1);
    EXPECT_TRUE(InputWrapper::IsTouchOnScreen(5));  // any touch: the index is not used
    EXPECT_TRUE(InputWrapper::GetTouchDown(0));
    EXPECT_FALSE(InputWrapper::GetTouchDown(1));
    EXPECT_EQ(InputWrapper::GetTouchPosition(0), engine::Vector3(100, 200, 0));
    EXPECT_FALSE(InputWrapper::IsPointerOverUI(0));  // no widgets in this scene

    engine::Input::FeedPointer(0, {120, 200}, true);
    Frames(1);
    EXPECT_FALSE(InputWrapper::GetTouchDown(0));
    EXPECT_FALSE(InputWrapper::GetTouchUp(0));
    engine::Input::FeedPointer(0, {120, 200}, false);
    Frames(1);
    EXPECT_TRUE(InputWrapper::GetTouchUp(0));
    Frames(1);
    EXPECT_EQ(InputWrapper::TouchCount(), 0);
    EXPECT_FALSE(InputWrapper::GetTouchUp(0));
}

}  // namespace
