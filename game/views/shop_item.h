// ShopItem: one card of the shop: the item's picture, its price and the buy, wear and worn marks.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/model/shop_item_data.h"
#include "game/views/customize_button.h"

namespace OstrilonGame {

/// Children found by name: "Icon" (picture), "BuyButton" (CustomizeButton) with its label "Price",
/// "SelectButton", "SelectedIcon", "PreviewIcon". The shop sets the data and the callbacks; the card
/// re-checks its buy button on every cash change while it exists. Main thread only.
class ShopItem : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("OnBuyPressed", &ShopItem::OnBuyPressed)
            .Method("OnSelectPressed", &ShopItem::OnSelectPressed)
            .Method("OnPreviewPressed", &ShopItem::OnPreviewPressed);
    }
    static constexpr const char* priceFormat = "{0} <sprite=0>";

    void Awake() override;
    void OnDestroy() override;

    void SetData(const ShopItemData& item);
    const ShopItemData& Data() const { return data; }
    void SetIcon(const std::string& sprite);
    /// Owned and worn: the worn mark only; owned: the wear button; not owned: the buy button (its
    /// enabled look while the cash covers the price) and the preview mark while previewed.
    void RefreshButtons();

    void OnBuyPressed();
    void OnSelectPressed();
    /// The card's picture: wears an owned item, previews another.
    void OnPreviewPressed();

    std::function<void(ShopItem*)> buttonBuyPressedEvent, buttonSelectPressedEvent, buttonPreviewPressedEvent;
    bool isSelected = false;
    bool isUnlocked = false;
    bool isPreview = false;

private:
    engine::GameObject* Child(const char* name) const;
    ShopItemData data;
    uint64_t cashSubscription = 0;
    bool subscribed = false;
};

}  // namespace OstrilonGame
