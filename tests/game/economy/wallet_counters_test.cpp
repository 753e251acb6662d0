// The hint and cash counters follow the wallet and hand their plus button on.
#include "game/economy/wallet_counters.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "tests/game/game_fixture.h"

namespace {

class WalletCounterTest : public gametest::GameFixture {};

// The counters are added after the wallet is set, so the first checks show that they pick up
// figures already there, and the later ones that they follow each change.
TEST_F(WalletCounterTest, CountersFollowTheirFigureUntilDestroyed) {
    auto& wallet = OstrilonGame::GameSystem::Instance().Player();
    wallet.SetHint(4);
    wallet.SetCash(250);
    auto* scene = engine::SceneManager::CreateScene("home");
    auto* hintRoot = engine::GameObject::CreateIn(*scene, "HintHUD");
    auto* hintText =
        engine::GameObject::Create("Value", &hintRoot->GetTransform())->AddComponent<engine::Text>();
    auto* hints = hintRoot->AddComponent<OstrilonGame::HintHUD>();
    auto* cashRoot = engine::GameObject::CreateIn(*scene, "CashHUD");
    auto* cashText =
        engine::GameObject::Create("Value", &cashRoot->GetTransform())->AddComponent<engine::Text>();
    cashRoot->AddComponent<OstrilonGame::CashHUD>();
    Frames(1);
    EXPECT_EQ(hintText->text, "4");
    EXPECT_EQ(cashText->text, "250");

    // No frame runs between these calls and the checks, so the texts must change inside the calls
    // themselves: 4 + 2 gives 6, and 250 - 50 gives 200.
    wallet.AddHint(2);
    wallet.AddCash(-50);
    EXPECT_EQ(hintText->text, "6");
    EXPECT_EQ(cashText->text, "200");

    int pressed = 0;
    // The counter only passes the press on; what the button does is up to whoever sets this
    // callback.
    hints->PlusButtonPressedEvent = [&] { ++pressed; };
    hints->OnPlusButtonPressed();
    EXPECT_EQ(pressed, 1);

    // The unload is asynchronous, so two frames pass before the wallet changes again; otherwise
    // the counters could still be alive for the next call.
    engine::SceneManager::UnloadSceneAsync("home");
    Frames(2);
    wallet.AddHint(1);  // no counter left to call back into
    EXPECT_EQ(wallet.TotalHint(), 7);
}

}  // namespace
