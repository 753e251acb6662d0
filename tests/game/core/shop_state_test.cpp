// The shop's catalogue, ownership, worn items and buying in GameSystem, and "shop.bin" that a damage
// cannot turn into a loss of cash.
#include <gtest/gtest.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "game/core/game_system.h"
#include "game/model/offline_data.h"
#include "game/model/shop_file.h"
#include "game/services/tracking_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::GameSystem;
using OstrilonGame::OfflineData;

class ShopStateTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteAsset("Data/shop_categories",
                   "{main}\ncanChange = 1\ntext = T_MAIN\n{hat}\ncanChange = 1\n{sticker}\ncanChange = 0\n");
        WriteAsset("Data/shop_items",
                   "{Plain}\ncategory = main\ncost = 0\nisStartItem = 1\nmodelPath = M/plain\n"
                   "{Suit}\ncategory = main\ncost = 300\n"
                   "{Cape}\ncategory = cloaks\ncost = 10\n"
                   "{Cheap}\ncategory = hat\ncost = cheap\n"
                   "{Cap}\ncategory = hat\ncost = 150\n"
                   "{Crown}\ncategory = hat\ncost = 900\n"
                   "{Gift}\ncategory = hat\ncost = 500\ncurrency = included\n"
                   "{Star}\ncategory = sticker\ncost = 20\n");
    }
    GameSystem& Shop() {
        GameSystem& system = GameSystem::Instance();
        system.InitShopData();
        system.InitPlayerData();
        return system;
    }
    const OstrilonGame::ShopItemData* Item(const char* name) {
        return GameSystem::Instance().FindShopItemData(name);
    }
};

TEST_F(ShopStateTest, ReadsTheCatalogueAndLeavesOutBadItemsWithAWarning) {
    gametest::LogCapture log;
    GameSystem& system = Shop();
    ASSERT_EQ(system.Shop().Categories().size(), 3u);
    EXPECT_EQ(system.FindShopCategoryData("main")->text, "T_MAIN");
    EXPECT_FALSE(system.FindShopCategoryData("sticker")->canChange);
    // An unknown category and a cost that is not a number each lose only that item.
    EXPECT_EQ(Item("Cape"), nullptr);
    EXPECT_EQ(Item("Cheap"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[Load Data]", "unknown category \"cloaks\""));
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[Load Data]", "\"Cheap\" has no valid cost"));
    const auto* hats = system.GetShopItemList("hat");
    ASSERT_NE(hats, nullptr);
    ASSERT_EQ(hats->size(), 3u);
    EXPECT_EQ((*hats)[0]->name, "Cap");
    EXPECT_EQ(system.GetShopItemList("cloaks"), nullptr);
    EXPECT_EQ(Item("Suit")->GetHash(), GameSystem::GetHash("Suit"));
}

TEST_F(ShopStateTest, WornItemsDefaultToTheStartItemAndFallBackWhenNotOwned) {
    OfflineData::SetString("shop_active_hat", "Crown");  // never bought
    GameSystem& system = Shop();
    EXPECT_EQ(system.GetShopActiveItem("main"), Item("Plain"));
    // No start hat: the unowned crown gives way to nothing, and nothing is worn.
    EXPECT_EQ(system.GetShopActiveItem("hat"), nullptr);
    EXPECT_EQ(system.GetShopActiveItem("sticker"), nullptr);  // no worn-item slot
    EXPECT_EQ(system.GetShopActiveItem("nothing"), nullptr);

    OfflineData::SetString("shop_active_main", "Suit");
    GameSystem::ResetInstance();
    GameSystem& restarted = Shop();
    EXPECT_EQ(restarted.GetShopActiveItem("main"), Item("Plain"));
    EXPECT_EQ(OfflineData::GetString("shop_active_main", ""), "Plain");

    // Included items are owned without buying; a sticker has no slot to wear it in.
    GameSystem& again = GameSystem::Instance();
    again.SaveShopActiveItem(Item("Gift"));
    EXPECT_EQ(again.GetShopActiveItem("hat"), Item("Gift"));
    again.SaveShopActiveItem(Item("Star"));
    EXPECT_FALSE(OfflineData::ContainsKey("shop_active_sticker"));
}

TEST_F(ShopStateTest, BuyingSpendsExactlyThePriceAndRefusesWithoutChangingAnything) {
    GameSystem& system = Shop();
    system.Player().SetCash(150);
    EXPECT_TRUE(system.EnoughCashForShopItems("hat"));
    EXPECT_FALSE(system.EnoughCashForShopItems("main"));

    EXPECT_FALSE(system.PurchaseShopItem(Item("Suit")));   // 300 > 150
    EXPECT_FALSE(system.PurchaseShopItem(Item("Plain")));  // owned from the start
    EXPECT_FALSE(system.PurchaseShopItem(nullptr));
    EXPECT_EQ(system.Player().TotalCash(), 150);
    EXPECT_TRUE(system.SavedItemHashes().empty());
    EXPECT_FALSE(std::filesystem::exists(engine::Folders::DataFolder() / "shop.bin"));

    ASSERT_TRUE(system.PurchaseShopItem(Item("Cap")));  // exactly the cash
    EXPECT_EQ(system.Player().TotalCash(), 0);
    EXPECT_EQ(OfflineData::GetInt("totalCash", -1), 0);
    EXPECT_TRUE(system.HasShopItem(Item("Cap")));
    EXPECT_FALSE(system.EnoughCashForShopItems("hat"));
    ASSERT_FALSE(Corvane::TrackingManager::Sent().empty());
    EXPECT_EQ(Corvane::TrackingManager::Sent().back().name, "purchased_item");

    system.Player().SetCash(500);
    EXPECT_FALSE(system.PurchaseShopItem(Item("Cap")));  // owned now
    EXPECT_EQ(system.Player().TotalCash(), 500);
    EXPECT_FALSE(system.SaveShopItemData(Item("Cap"), true));

    // After a restart the cap is still owned ("shop.bin") and can be worn.
    GameSystem::ResetInstance();
    OpenPreferences();
    GameSystem& restarted = Shop();
    restarted.LoadData();
    EXPECT_TRUE(restarted.HasShopItem(Item("Cap")));
    restarted.SaveShopActiveItem(Item("Cap"));
    EXPECT_EQ(restarted.GetShopActiveItem("hat"), Item("Cap"));
}

TEST_F(ShopStateTest, ADamagedShopFileKeepsTheWalletAndWhatItCouldRead) {
    const std::string whole =
        OstrilonGame::ShopFile::Serialize({GameSystem::GetHash("Cap"), GameSystem::GetHash("Suit")});
    // The file holds the two in hash order: a file cut after one entry owns the first of them.
    const bool capFirst = GameSystem::GetHash("Cap") < GameSystem::GetHash("Suit");
    const char* first = capFirst ? "Cap" : "Suit";
    const char* second = capFirst ? "Suit" : "Cap";
    struct Case {
        const char* what;
        std::string bytes;
        bool keepsFirst;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"half a header", whole.substr(0, 1), false},
        {"header only", whole.substr(0, 4), false},
        {"one entry and a half", whole.substr(0, 4 + 16 + 7), true},
        {"garbage", std::string("\x7f\x13\xff\xff garbage that names nothing", 32), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfflineData::SetInt("totalCash", 420);
        ASSERT_TRUE(engine::WriteFileAtomically(engine::Folders::DataFolder() / "shop.bin", c.bytes));
        GameSystem::ResetInstance();
        gametest::LogCapture log;
        GameSystem& system = Shop();
        system.LoadData();
        EXPECT_EQ(system.Player().TotalCash(), 420);
        EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Exception Catched]", ""));
        EXPECT_EQ(system.HasShopItem(Item(first)), c.keepsFirst);
        EXPECT_FALSE(system.HasShopItem(Item(second)));
        // The start items stay owned and worn whatever the file held.
        EXPECT_EQ(system.GetShopActiveItem("main"), Item("Plain"));
        // Buying again writes a whole file, with what was read kept.
        ASSERT_TRUE(system.PurchaseShopItem(Item(second)));
        system.LoadData();
        EXPECT_TRUE(system.HasShopItem(Item(second)));
        EXPECT_EQ(system.HasShopItem(Item(first)), c.keepsFirst);
    }
}

}  // namespace
