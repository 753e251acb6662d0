// HintHUD and CashHUD: following the wallet's change events.
#include "game/economy/wallet_counters.h"

#include "engine/core/game_object.h"
#include "game/core/game_system.h"
#include "game/sound/sound_ids.h"

namespace OstrilonGame {

void WalletCounter::Start() {
    if (!label) {
        // A missing "Value" child leaves the handle empty, and Refresh then does nothing.
        if (engine::GameObject* o = GetGameObject().Find("Value"))
            label = engine::Handle<engine::Text>(o->GetComponent<engine::Text>());
    }
    PlayerData& wallet = GameSystem::Instance().Player();
    auto& event = IsHints() ? wallet.HintChangedEvent : wallet.CashChangedEvent;
    subscription = event.Add([this] { Refresh(); });
    subscribed = true;
    // The event reports only later changes, so the present figure is written once here.
    Refresh();
}

void WalletCounter::OnDestroy() {
    // False when Start never ran, so there is nothing to remove. Otherwise IsHints picks the same
    // event as in Start, the one that issued the subscription number.
    if (!subscribed) return;
    PlayerData& wallet = GameSystem::Instance().Player();
    (IsHints() ? wallet.HintChangedEvent : wallet.CashChangedEvent).Remove(subscription);
    subscribed = false;
}

void WalletCounter::Refresh() {
    PlayerData& wallet = GameSystem::Instance().Player();
    if (engine::Text* text = label.Get())
        text->SetText(std::to_string(IsHints() ? wallet.TotalHint() : wallet.TotalCash()));
}

void WalletCounter::OnPlusButtonPressed() {
    GameSystem& system = GameSystem::Instance();
    system.TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    // Calling an empty std::function would throw, so a button without a listener only plays its
    // sound.
    if (PlusButtonPressedEvent) PlusButtonPressedEvent();
}

}  // namespace OstrilonGame
