// The shop screen on the game's own scenes: affordability badges, a preview that a tab switch ends, buying
// with exactly the cash, and the open tab kept for the life of the home view.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/game_system.h"
#include "game/play/game.h"
#include "game/ui/ui_manager.h"
#include "game/views/home_view.h"
#include "game/views/shop_view.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::GameSystem;
using OstrilonGame::HomeView;
using OstrilonGame::ShopItem;
using OstrilonGame::ShopView;
using OstrilonGame::UILayer;
using HomeState = OstrilonGame::HomeView::State;
using GameState = OstrilonGame::Game::State;

class ShopViewTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        Corvane::GameApplication::Instance().Configure({.serverOverride = "http://127.0.0.1:9/"});
        Corvane::GameApplication::Instance().Played().Add("Tricky_1");
        engine::SceneManager::LoadSceneAsync("boot");
        ASSERT_TRUE(RunUntil([] { return GameSystem::Instance().IsLoaded(); }, 1200));
        OstrilonGame::Game& game = *OstrilonGame::Game::Instance();
        ASSERT_TRUE(RunUntil([&] { return game.state == GameState::RUN && !game.IsLoadingLevel(); }, 600));
        game.GoHome(true);
        ASSERT_TRUE(RunUntil([&] { return Home() && Home()->state == HomeState::MAIN; }, 600));
        ASSERT_TRUE(RunUntil([&] { return Character() && Character()->WornOutfit(); }, 60));
    }
    HomeView* Home() {
        return OstrilonGame::UIManager::Instance()->GetActiveView<HomeView>(UILayer::FOREGROUND);
    }
    OstrilonGame::HomeCharacter* Character() {
        return Home() && Home()->Scene() ? Home()->Scene()->Character() : nullptr;
    }
    bool Badge(const std::string& path) {
        engine::GameObject* badge = Home()->GetGameObject().Find(path);
        return badge && badge->ActiveSelf();
    }
    ShopItem* Card(ShopView& shop, const std::string& name) {
        for (const auto& card : shop.Cards())
            if (card && card->GetGameObject().ActiveSelf() && card->Data().name == name) return card.Get();
        return nullptr;
    }
};

TEST_F(ShopViewTest, BadgesPreviewAndBuyingWithExactlyTheCash) {
    GameSystem& system = GameSystem::Instance();
    ShopView* shop = Home()->shopView.Get();
    ASSERT_NE(shop, nullptr);
    system.Player().SetCash(150);
    shop->CheckEnoughCashForShop(Home()->shopButton.Get());
    EXPECT_FALSE(Badge("ShopView/Panel/Tabs/Tab0/Badge"));  // the cheapest outfit costs 300
    EXPECT_TRUE(Badge("ShopView/Panel/Tabs/Tab1/Badge"));   // the cap costs 150
    EXPECT_TRUE(Badge("GeneralView/SideButtons/ShopButton/Body/Badge"));

    Home()->OnShopButtonPressed();
    ASSERT_EQ(Home()->state, HomeState::SHOP);
    EXPECT_EQ(shop->ActiveTab(), 0);
    ShopItem* sailor = Card(*shop, "Sailor");
    ASSERT_NE(sailor, nullptr);
    shop->PreviewItem(sailor);
    EXPECT_TRUE(Character()->ActivePreview());
    EXPECT_EQ(Character()->ShownOutfit()->name, "Sailor");
    // Another tab ends the preview: the worn outfit is back.
    shop->SelectTab(1);
    EXPECT_FALSE(Character()->ActivePreview());
    EXPECT_EQ(Character()->ShownOutfit()->name, "Classic");
    EXPECT_FALSE(sailor->isPreview);

    ShopItem* cap = Card(*shop, "Cap");
    ASSERT_NE(cap, nullptr);
    shop->BuyItem(cap);
    EXPECT_EQ(system.Player().TotalCash(), 0);
    EXPECT_TRUE(cap->isUnlocked && cap->isSelected);
    EXPECT_EQ(system.GetShopActiveItem("hat")->name, "Cap");
    ASSERT_NE(Character()->ShownItem("hat"), nullptr);
    EXPECT_EQ(Character()->ShownItem("hat")->name, "Cap");
    EXPECT_FALSE(Badge("ShopView/Panel/Tabs/Tab1/Badge"));

    // Too little cash: the crown is refused and nothing changes.
    ShopItem* crown = Card(*shop, "Crown");
    ASSERT_NE(crown, nullptr);
    shop->BuyItem(crown);
    EXPECT_FALSE(crown->isUnlocked);
    EXPECT_EQ(system.GetShopActiveItem("hat")->name, "Cap");

    // Back and in again: the hat tab is still the open one.
    Home()->OnShopBackPressed();
    EXPECT_EQ(Home()->state, HomeState::MAIN);
    Home()->OnShopButtonPressed();
    EXPECT_EQ(shop->ActiveTab(), 1);
}

}  // namespace
