// ShopItem: filling a card and choosing which of its buttons and marks show.
#include "game/views/shop_item.h"

#include "game/core/game_system.h"

namespace OstrilonGame {

engine::GameObject* ShopItem::Child(const char* name) const {
    return GetGameObject().Find(name);
}

void ShopItem::Awake() {
    cashSubscription = GameSystem::Instance().Player().CashChangedEvent.Add([this] { RefreshButtons(); });
    subscribed = true;
}

void ShopItem::OnDestroy() {
    if (subscribed) GameSystem::Instance().Player().CashChangedEvent.Remove(cashSubscription);
    subscribed = false;
}

void ShopItem::SetData(const ShopItemData& item) {
    data = item;
    if (engine::GameObject* price = Child("BuyButton/Price"))
        if (auto* text = price->GetComponent<engine::Text>()) {
            std::string label = priceFormat;
            label.replace(label.find("{0}"), 3, std::to_string(item.cost));
            text->SetText(label);
        }
}

void ShopItem::SetIcon(const std::string& sprite) {
    if (engine::GameObject* icon = Child("Icon"))
        if (auto* image = icon->GetComponent<engine::UiImage>()) image->sprite = sprite;
}

void ShopItem::RefreshButtons() {
    auto show = [this](const char* name, bool shown) {
        if (engine::GameObject* o = Child(name)) o->SetActive(shown);
    };
    show("SelectedIcon", isUnlocked && isSelected);
    show("SelectButton", isUnlocked && !isSelected);
    show("BuyButton", !isUnlocked);
    show("PreviewIcon", !isUnlocked && isPreview);
    if (engine::GameObject* buy = Child("BuyButton"))
        if (auto* button = buy->GetComponent<CustomizeButton>())
            button->SetEnable(GameSystem::Instance().Player().IsEnoughCash(data.cost));
}

void ShopItem::OnBuyPressed() {
    if (buttonBuyPressedEvent) buttonBuyPressedEvent(this);
}

void ShopItem::OnSelectPressed() {
    if (buttonSelectPressedEvent) buttonSelectPressedEvent(this);
}

void ShopItem::OnPreviewPressed() {
    if (isUnlocked) {
        OnSelectPressed();
    } else if (buttonPreviewPressedEvent) {
        buttonPreviewPressedEvent(this);
    }
}

}  // namespace OstrilonGame
