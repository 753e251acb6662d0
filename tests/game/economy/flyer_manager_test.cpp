// Reward flyers: the shares, crediting on arrival, the background cut-short and the sound of a 0 reward.
#include "game/economy/flyer_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/channel_events.h"
#include "game/sound/sound_system.h"
#include "tests/game/game_fixture.h"

using OstrilonGame::FlyerManager;
using OstrilonGame::IconPack;

namespace {

TEST(FlyerShares, SplitOverIconsWithTheRestOnTheLast) {
    struct Case {
        int total, count;
        std::vector<int> shares;
    };
    for (const Case& c : {Case{100, 5, {20, 20, 20, 20, 20}}, Case{7, 5, {1, 1, 1, 1, 3}},
                          Case{3, 5, {1, 1, 1}}, Case{0, 5, {}}, Case{9, 1, {9}}, Case{5, 0, {}}})
        EXPECT_EQ(FlyerManager::Shares(c.total, c.count), c.shares) << c.total << " over " << c.count;
}

class FlyerTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        auto* scene = engine::SceneManager::CreateScene("game");
        auto* root = engine::GameObject::CreateIn(*scene, "Flyers");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>()->referenceResolution = {720, 1280};
        manager = root->AddComponent<FlyerManager>();
        Frames(1);
    }
    OstrilonGame::PlayerData& Wallet() { return OstrilonGame::GameSystem::Instance().Player(); }
    FlyerManager* manager = nullptr;
};

TEST_F(FlyerTest, CashIsCreditedShareByShareAsIconsLand) {
    Wallet().SetCash(0);
    std::vector<int> seen;
    Wallet().CashChangedEvent.Add([&] { seen.push_back(Wallet().TotalCash()); });
    manager->SpawnAt({0.5f, 0.5f}, {0.1f, 0.9f}, 7, IconPack::CASH);
    EXPECT_EQ(manager->InFlight(), 5);
    EXPECT_EQ(Wallet().TotalCash(), 0);  // nothing before the first icon lands
    ASSERT_TRUE(RunUntil([&] { return manager->InFlight() == 0; }, 300));
    EXPECT_EQ(Wallet().TotalCash(), 7);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 7}));
}

TEST_F(FlyerTest, BackgroundMidFlightCreditsTheRestAtOnce) {
    Wallet().SetHint(0);
    manager->SpawnAt({0.5f, 0.5f}, {0.9f, 0.9f}, 100, IconPack::HINT, 5);
    Frames(3);  // some icons in the air, others not launched yet
    EXPECT_GT(manager->InFlight(), 0);
    EXPECT_LT(Wallet().TotalHint(), 100);
    Corvane::BoolEvent::Get("ApplicationPause").Raise(true);
    EXPECT_EQ(Wallet().TotalHint(), 100);
    EXPECT_EQ(manager->InFlight(), 0);
    Corvane::BoolEvent::Get("ApplicationPause").Raise(false);
    Frames(120);
    EXPECT_EQ(Wallet().TotalHint(), 100);
}

TEST_F(FlyerTest, OwnCallbackReplacesTheCreditAndHeartsOnlyAnimate) {
    Wallet().SetCash(0);
    Wallet().SetHeart(3);
    int received = 0;
    manager->SpawnAt({0.5f, 0.5f}, {0.5f, 1}, 5, IconPack::BRAIN, 5,
                     [&](int amount, OstrilonGame::AutoFlyItem* item, IconPack kind) {
                         EXPECT_EQ(kind, IconPack::BRAIN);
                         received += amount;
                         manager->ReturnPoolObject(&item->GetGameObject());
                     });
    manager->SpawnAt({0.5f, 0.5f}, {0.5f, 1}, 1, IconPack::HEART);
    ASSERT_TRUE(RunUntil([&] { return manager->InFlight() == 0; }, 300));
    EXPECT_EQ(received, 5);
    EXPECT_EQ(Wallet().TotalHearts(), 3);
    EXPECT_EQ(Wallet().TotalCash(), 0);
}

TEST_F(FlyerTest, ViewportMapsOntoTheCanvasCentre) {
    Frames(1);
    engine::Vector2 size = manager->GetGameObject().GetComponent<engine::RectTransform>()->Size();
    ASSERT_GT(size.x, 0);
    engine::Vector2 p = manager->ViewportToCanvasPosition({0.25f, 1});
    EXPECT_FLOAT_EQ(p.x, -size.x / 4);
    EXPECT_FLOAT_EQ(p.y, size.y / 2);
}

}  // namespace
