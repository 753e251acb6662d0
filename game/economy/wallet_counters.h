// HintHUD and CashHUD: the small counters of the player's hints and cash with their plus buttons.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace OstrilonGame {

/// Shows one wallet figure with the format "{0}", refreshed on every change event from the first frame
/// until destroyed; the label is "Value" below the object when not set. The plus button plays UI_ACCEPT,
/// triggers a selection haptic and calls PlusButtonPressedEvent. Main thread only.
class WalletCounter : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void OnPlusButtonPressed();
    void Refresh();

    engine::Handle<engine::Text> label;
    std::function<void()> PlusButtonPressedEvent;

protected:
    virtual bool IsHints() const = 0;

private:
    uint64_t subscription = 0;
    bool subscribed = false;
};

class HintHUD : public WalletCounter {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("hintText", &HintHUD::label).Method("OnPlusButtonPressed", &HintHUD::OnPlusButtonPressed);
    }

protected:
    bool IsHints() const override { return true; }
};

class CashHUD : public WalletCounter {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("cashText", &CashHUD::label).Method("OnPlusButtonPressed", &CashHUD::OnPlusButtonPressed);
    }

protected:
    bool IsHints() const override { return false; }
};

}  // namespace OstrilonGame
