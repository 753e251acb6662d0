// The view stack: queued commands in order, callbacks after the transition, full-screen covering, fades.
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::UILayer;
using OstrilonGame::UIView;

// Each test gets its own UIManager on an empty scene, plus two view assets that differ in
// isFullscreen, so any difference in covering comes from that flag alone.
class UIManagerTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteAsset("UI/Views/A.json", R"({"name": "A", "components": [{"type": "OstrilonGame.UIView"}]})");
        WriteAsset(
            "UI/Views/Full.json",
            R"({"name": "Full", "components": [{"type": "OstrilonGame.UIView", "isFullscreen": true}]})");
        auto* scene = engine::SceneManager::CreateScene("game");
        ui = engine::GameObject::CreateIn(*scene, "UI")->AddComponent<OstrilonGame::UIManager>();
    }
    // Lists a layer from bottom to top, so the view the player sees last pushed is the last entry.
    std::vector<std::string> Paths(UILayer layer) {
        std::vector<std::string> out;
        for (auto* v : ui->Stack(layer))
            out.push_back(v->ViewPath());
        return out;
    }
    OstrilonGame::UIManager* ui = nullptr;
};

// Three commands are issued before any frame runs. IsReady turns true only once the whole queue
// has drained, so one wait is enough to read all three callbacks in their order.
TEST_F(UIManagerTest, CommandsRunInOrderAndCallBackAfterTheirTransition) {
    std::vector<std::string> order;
    ui->PushView("UI/Views/A", UILayer::FOREGROUND, [&](UIView*) { order.push_back("push A"); });
    EXPECT_FALSE(ui->IsReady());
    ui->PushView("UI/Views/Full", UILayer::FOREGROUND, [&](UIView*) { order.push_back("push Full"); });
    ui->GetTopView(UILayer::FOREGROUND,
                   [&](UIView* v) { order.push_back("top " + (v ? v->ViewPath() : "none")); });
    EXPECT_TRUE(order.empty());  // never inside the call
    ASSERT_TRUE(RunUntil([&] { return ui->IsReady(); }, 60));
    EXPECT_EQ(order, (std::vector<std::string>{"push A", "push Full", "top UI/Views/Full"}));
    // Covering a view does not remove it: A stays at index 0 and is only switched inactive, which
    // is why the pop below can bring it back.
    auto views = ui->Stack(UILayer::FOREGROUND);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_FALSE(views[0]->IsActive());  // covered by the full-screen view
    ui->PopView(UILayer::FOREGROUND, [&] { order.push_back("pop"); });
    ASSERT_TRUE(RunUntil([&] { return ui->IsReady(); }, 60));
    EXPECT_EQ(order.back(), "pop");
    EXPECT_EQ(Paths(UILayer::FOREGROUND), (std::vector<std::string>{"UI/Views/A"}));
    EXPECT_TRUE(ui->Stack(UILayer::FOREGROUND)[0]->IsActive());  // uncovered again
    EXPECT_EQ(ui->GetTopMenuName(UILayer::FOREGROUND), "A");
}

// Both callbacks set the same flag, so a call from either one fails the test. A failed push must
// also leave the manager ready, or later commands would wait forever behind it.
TEST_F(UIManagerTest, PoppingAnEmptyLayerOrAMissingViewChangesNothing) {
    bool called = false;
    ui->PopView(UILayer::OVERLAY, [&] { called = true; });
    gametest::LogCapture log;
    ui->PushView("UI/Views/Nope", UILayer::OVERLAY, [&](UIView*) { called = true; });
    Frames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(ui->IsReady());
    EXPECT_TRUE(ui->IsLayerEmpty(UILayer::OVERLAY));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "UIManager", "UI/Views/Nope"));
}

TEST_F(UIManagerTest, FadeOutCoversUntilFadeIn) {
    EXPECT_FALSE(ui->NeedFadeIn());
    auto out = ui->StartTask(ui->FadeOut());
    // The flag is set as soon as the fade starts, before the overlay has reached full alpha.
    EXPECT_TRUE(ui->NeedFadeIn());
    ASSERT_TRUE(RunUntil([&] { return out.IsDone(); }, 30));
    EXPECT_EQ(ui->OverlayAlpha(), 1);
    auto in = ui->StartTask(ui->FadeIn());
    ASSERT_TRUE(RunUntil([&] { return in.IsDone(); }, 30));
    EXPECT_EQ(ui->OverlayAlpha(), 0);
    EXPECT_FALSE(ui->NeedFadeIn());
}

}  // namespace
