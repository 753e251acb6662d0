// The trick mode's counter and level grid (its count and its reading direction) on the bundled game in each
// language, with the bundled English-only list and with one that names a level the collection holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_system.h"
#include "game/localisation/localization.h"
#include "game/model/game_config.h"
#include "game/play/game.h"
#include "game/ui/ui_manager.h"
#include "game/views/home_view.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::GameSystem;
using OstrilonGame::HomeView;
using HomeState = OstrilonGame::HomeView::State;

class HomeCountersTest : public gametest::GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        OstrilonGame::Localization::SetLanguageOverride(GetParam());
        SetUpGame(true);
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
    }
    void TearDown() override {
        GameFixture::TearDown();
        OstrilonGame::Localization::SetLanguageOverride("");
    }
    HomeView* Home() {
        return OstrilonGame::UIManager::Instance()->GetActiveView<HomeView>(
            OstrilonGame::UILayer::FOREGROUND);
    }
    /// Boots with the first `won` riddles won and opens the modes as a guest.
    HomeView* BootHome(int won) {
        for (int i = 1; i <= won; ++i)
            Corvane::GameApplication::Instance().Played().Add("Tricky_" + std::to_string(i));
        engine::SceneManager::LoadSceneAsync("boot");
        EXPECT_TRUE(RunUntil([] { return GameSystem::Instance().IsLoaded(); }, 1200));
        auto& game = *OstrilonGame::Game::Instance();
        EXPECT_TRUE(RunUntil(
            [&] {
                return Home() || (game.state == OstrilonGame::Game::State::RUN && !game.IsLoadingLevel());
            },
            600));
        if (!Home()) game.GoHome(true);
        EXPECT_TRUE(RunUntil(
            [&] { return Home() && (Home()->state == HomeState::MAIN || Home()->state == HomeState::LOGIN); },
            600));
        if (Home() && Home()->state == HomeState::LOGIN) Home()->OnGuestButtonPressed();
        return Home();
    }
    static OstrilonGame::ModeItem* Tricky(HomeView* home) {
        for (const auto& h : home->ModeItems())
            if (auto* item = h.Get(); item && item->ModeName() == "TrickyTest") return item;
        return nullptr;
    }
    static std::string Counter(OstrilonGame::ModeItem* item) {
        return item->GetGameObject().Find("Progression")->GetComponent<engine::Text>()->text;
    }
    /// Opens the trick mode's grid and checks it has `cells` cells: the won ones, then the next one open.
    static void ExpectGrid(HomeView* home, OstrilonGame::ModeItem* tricky, int cells, int won) {
        tricky->OnBannerPressed();
        ASSERT_EQ(home->state, HomeState::MODE_LEVELS);
        auto buttons = home->levelView->Buttons();
        ASSERT_EQ(buttons.size(), static_cast<size_t>(cells));
        for (int i = 0; i < cells; ++i) {
            EXPECT_EQ(buttons[i]->IsWon(), i < won) << i;
            EXPECT_EQ(buttons[i]->IsActive(), i <= won) << i;
        }
        // Level 1 sits left of level 2, except in a right-to-left language.
        const float x0 =
            buttons[0]->GetGameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x;
        const float x1 =
            buttons[1]->GetGameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x;
        EXPECT_EQ(x0 > x1, OstrilonGame::Localization::CurrentLanguageCode() == "AR");
        // Every cell a player can press starts a level of the mode.
        EXPECT_TRUE(GameSystem::Instance().SelectLevel(0, cells - 1));
        EXPECT_FALSE(GameSystem::Instance().SelectLevel(0, cells));
    }
};

TEST_P(HomeCountersTest, TheBundledListShowsEveryRiddleInEveryLanguage) {
    HomeView* home = BootHome(29);
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->state, HomeState::MAIN);
    EXPECT_EQ(OstrilonGame::Localization::CurrentLanguageCode(), GetParam());
    OstrilonGame::ModeItem* tricky = Tricky(home);
    ASSERT_NE(tricky, nullptr);
    // The bundled English-only names are not in the collection, so no language loses a riddle.
    EXPECT_EQ(Counter(tricky), "29/50");
    EXPECT_FALSE(tricky->IsCompleted());
    EXPECT_TRUE(tricky->PlayButtonShown());
    ExpectGrid(home, tricky, 50, 29);
}

TEST_P(HomeCountersTest, AnEnglishOnlyRiddleLeavesTheCountAndTheGridOfOtherLanguages) {
    HomeView* home = BootHome(29);
    ASSERT_NE(home, nullptr);
    const bool english = std::string(GetParam()) == "EN";
    // One real name and one the collection does not hold: only the real one may leave the list.
    OstrilonGame::GameConfig config;
    config.ENLevels = std::vector<std::string>{"Tricky_30", "NowSolveThis"};
    GameSystem::Instance().ApplyGameConfig(config);
    OstrilonGame::ModeItem* tricky = Tricky(home);
    ASSERT_NE(tricky, nullptr);
    tricky->RefreshContent();
    EXPECT_EQ(Counter(tricky), english ? "29/50" : "29/49");
    EXPECT_FALSE(tricky->IsCompleted());
    ExpectGrid(home, tricky, english ? 50 : 49, 29);
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeCountersTest, ::testing::Values("EN", "ES", "AR", "ZH"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
