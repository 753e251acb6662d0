// ShopView: tabs, cards, buying, wearing, the preview on the home character and the more-cash video.
#include "game/views/shop_view.h"

#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_system.h"
#include "game/economy/daily_view.h"
#include "game/economy/flyer_manager.h"
#include "game/localisation/localization.h"
#include "game/services/game_application.h"
#include "game/services/tracking_manager.h"
#include "game/sound/sound_system.h"
#include "game/ui/warning.h"
#include "game/views/home_scene.h"
#include "game/views/localized_text.h"

namespace OstrilonGame {

namespace {
void Accept() {
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
}

HomeCharacter* TheCharacter() {
    HomeScene* scene = HomeScene::Find();
    return scene ? scene->Character() : nullptr;
}

/// The catalogue's own record of a card's item (the card keeps a copy).
const ShopItemData* Record(const ShopItem* card) {
    return card ? GameSystem::Instance().FindShopItemData(card->Data().name) : nullptr;
}
}  // namespace

engine::GameObject* ShopView::Find(const std::string& path) const {
    return GetGameObject().Find(path);
}

void ShopView::Awake() {
    open = this;
    Bind();
}

void ShopView::Bind() {
    // The home view hides its panels before theirs wake, so the shop may be asked for its badges first.
    if (bound) return;
    bound = true;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        const std::string path = "Panel/Tabs/Tab" + std::to_string(i);
        engine::GameObject* tab = Find(path);
        if (!tab) continue;
        tabs[static_cast<size_t>(i)] = engine::Handle<CustomizeButton>(tab->GetComponent<CustomizeButton>());
        if (CustomizeButton* button = tabs[static_cast<size_t>(i)].Get()) {
            button->pressedAction = [this, i](CustomizeButton*) { SelectTab(i); };
            button->SetEnable(false);
        }
        if (i < SHOP_CATAGORIES)
            shopTabsNotifications[static_cast<size_t>(i)] =
                engine::Handle<engine::GameObject>(Find(path + "/Badge"));
    }
    itemShop = engine::Handle<engine::GameObject>(Find("Panel/ItemShop"));
    hintShop = engine::Handle<engine::GameObject>(Find("Panel/HintShop"));
    cashShop = engine::Handle<engine::GameObject>(Find("Panel/CashShop"));
    shopContent = engine::Handle<engine::GameObject>(Find("Panel/ItemShop/Content"));
    moreCashNotification = engine::Handle<engine::GameObject>(Find("Panel/CashShop/MoreCash/Badge"));
    if (engine::GameObject* label = Find("Panel/CashShop/MoreCash/Amount"))
        moreCashContent = engine::Handle<engine::Text>(label->GetComponent<engine::Text>());
}

void ShopView::OnDestroy() {
    if (open == this) open = nullptr;
}

void ShopView::Update() {
    if (shown) UpdateMoreCashStatus();
}

void ShopView::OnShopLoad(SideButton* shopButton) {
    Bind();
    if (shopButton) {
        shopButton->SetActiveNotification(false);
        shopButton->Hide();
    }
    if (engine::Text* amount = moreCashContent.Get())
        amount->SetText("+" + std::to_string(GameSystem::Instance().Parameters().ShopVideoCash()) +
                        "<sprite=0>");
    shown = true;
    UpdateMoreCashStatus();
    if (activeTab == -1) SwitchToTab(0);
}

void ShopView::OnShopLeave() {
    shown = false;
    EndPreview();
    if (HomeCharacter* who = TheCharacter()) who->RefreshMainPreview();
}

void ShopView::SelectTab(int tab) {
    if (tab < 0 || tab == activeTab || tab >= static_cast<int>(tabs.size())) return;
    // A tab this screen does not offer (the hint tab has no button here) stays closed.
    if (!tabs[static_cast<size_t>(tab)]) return;
    Accept();
    SwitchToTab(tab);
}

void ShopView::SwitchToTab(int tab) {
    Bind();
    if (tab < 0 || tab >= static_cast<int>(tabs.size())) return;
    if (activeTab >= 0)
        if (CustomizeButton* old = tabs[static_cast<size_t>(activeTab)].Get()) old->SetEnable(false);
    if (CustomizeButton* now = tabs[static_cast<size_t>(tab)].Get()) now->SetEnable(true);
    EndPreview();
    if (HomeCharacter* who = TheCharacter()) who->RefreshMainPreview();
    activeTab = tab;
    const std::string category = TAB_CATEGORIES[static_cast<size_t>(tab)];
    const bool items = tab < SHOP_CATAGORIES;
    if (items) RefreshItemShop(category);
    if (engine::GameObject* panel = itemShop.Get()) panel->SetActive(items);
    if (engine::GameObject* panel = hintShop.Get()) panel->SetActive(category == "hint");
    if (engine::GameObject* panel = cashShop.Get()) panel->SetActive(category == "cash");
    // The panel's title names the open tab's category ("Shop" on the cash tab).
    if (engine::GameObject* title = Find("Panel/Title"))
        if (auto* label = title->GetComponent<LocalizedText>()) {
            const ShopCategoryData* data = GameSystem::Instance().FindShopCategoryData(category);
            label->SetTextID(data && !data->text.empty() ? data->text : "UI_SHOP");
        }
    if (items)
        if (engine::GameObject* badge = shopTabsNotifications[static_cast<size_t>(tab)].Get())
            badge->SetActive(false);
}

ShopItem* ShopView::TakeCard(size_t index) {
    if (index < shopItems.size() && shopItems[index]) return shopItems[index].Get();
    engine::GameObject* parent = shopContent.Get();
    auto tpl = engine::Resources::LoadTemplate(shopItemPref);
    if (!parent || !tpl) return nullptr;
    engine::GameObject* made = engine::Instantiate(*tpl, &parent->GetTransform());
    ShopItem* card = made ? made->GetComponent<ShopItem>() : nullptr;
    if (!card) return nullptr;
    if (index < shopItems.size())
        shopItems[index] = engine::Handle<ShopItem>(card);
    else
        shopItems.emplace_back(card);
    return card;
}

void ShopView::Place(ShopItem& card, size_t index) const {
    auto* rect = card.GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Right-to-left languages read the cards from the right, as they read the tabs.
    const bool rightToLeft = Localization::IsRightToLeftLanguage(Localization::CurrentLanguageCode());
    const int column = static_cast<int>(index % COLUMNS), row = static_cast<int>(index / COLUMNS);
    const int shown = rightToLeft ? COLUMNS - 1 - column : column;
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->anchoredPosition = {(static_cast<float>(shown) - (COLUMNS - 1) / 2.0f) * CELL_WIDTH,
                              -CARD_HEIGHT / 2 - static_cast<float>(row) * CELL_HEIGHT};
}

void ShopView::RefreshItemShop(const std::string& category) {
    GameSystem& system = GameSystem::Instance();
    const ShopItemData* worn = system.GetShopActiveItem(category);
    const auto* list = system.GetShopItemList(category);
    selectedItem = {};
    size_t used = 0;
    for (const ShopItemData* item : list ? *list : std::vector<const ShopItemData*>{}) {
        ShopItem* card = TakeCard(used);
        if (!card) break;
        ++used;
        card->SetData(*item);
        // Named after the item, so scripts and the dump can point at one card.
        card->GetGameObject().SetName("ShopItem_" + item->name);
        card->SetIcon(item->iconPath);
        card->isSelected = item == worn;
        card->isUnlocked = system.HasShopItem(item);
        card->isPreview = false;
        card->RefreshButtons();
        card->buttonBuyPressedEvent = [this](ShopItem* c) { BuyItem(c); };
        card->buttonSelectPressedEvent = [this](ShopItem* c) { SelectItem(c); };
        card->buttonPreviewPressedEvent = [this](ShopItem* c) { PreviewItem(c); };
        if (card->isSelected) selectedItem = engine::Handle<ShopItem>(card);
        card->GetGameObject().SetActive(true);
        Place(*card, used - 1);
    }
    for (size_t i = used; i < shopItems.size(); ++i)
        if (ShopItem* spare = shopItems[i].Get()) spare->GetGameObject().SetActive(false);
}

void ShopView::BuyItem(ShopItem* card) {
    GameSystem& system = GameSystem::Instance();
    const ShopItemData* item = Record(card);
    if (!item || system.HasShopItem(item)) return;
    if (system.PurchaseShopItem(item)) {
        card->isUnlocked = true;
        SelectItem(card);
        CheckEnoughCashForShop(nullptr);
        return;
    }
    system.TriggerHaptic(Corvane::UIFeedbackType::Error);
    SoundSystem::Play(SoundIDs::SFX_FAILED);
    if (Warning* toast = Warning::Instance())
        toast->TriggerText(Localization::GetTextWithID("UI_SHOP_NOT_ENOUGH_CASH"));
    if (Corvane::GameApplication::IsInternetConnected()) SwitchToTab(CASH_SHOP);
}

void ShopView::SelectItem(ShopItem* card) {
    const ShopItemData* item = Record(card);
    if (!item) return;
    Accept();
    if (ShopItem* old = selectedItem.Get(); old && old != card) {
        old->isSelected = false;
        old->RefreshButtons();
    }
    EndPreview();
    card->isSelected = true;
    card->RefreshButtons();
    selectedItem = engine::Handle<ShopItem>(card);
    GameSystem::Instance().SaveShopActiveItem(item);
    if (HomeCharacter* who = TheCharacter()) who->RefreshLoader(item);
}

void ShopView::PreviewItem(ShopItem* card) {
    const ShopItemData* item = Record(card);
    if (!item || card == previewedItem.Get()) return;
    Accept();
    if (ShopItem* old = previewedItem.Get()) {
        old->isPreview = false;
        old->RefreshButtons();
    }
    card->isPreview = true;
    card->RefreshButtons();
    previewedItem = engine::Handle<ShopItem>(card);
    if (HomeScene* scene = HomeScene::Find()) scene->RefreshPreviewLoader(item);
}

void ShopView::EndPreview() {
    if (ShopItem* card = previewedItem.Get()) {
        card->isPreview = false;
        card->RefreshButtons();
    }
    previewedItem = {};
    if (HomeCharacter* who = TheCharacter()) who->ActivePreview(false);
}

bool ShopView::RewardedVideoReady() const {
    return Corvane::GameApplication::Exists() && Corvane::GameApplication::Instance().IsRewardedVideoReady();
}

void ShopView::UpdateMoreCashStatus() {
    if (engine::GameObject* badge = moreCashNotification.Get()) badge->SetActive(RewardedVideoReady());
}

void ShopView::OnMoreCashButtonPressed() {
    if (!RewardedVideoReady()) {
        SoundSystem::Play(SoundIDs::SFX_FAILED);
        return;
    }
    Accept();
    engine::Handle<ShopView> self(this);
    auto pay = [self](bool rewarded) {
        ShopView* view = self.Get();
        if (!rewarded || !view) return;
        const int cash = GameSystem::Instance().Parameters().ShopVideoCash();
        engine::GameObject* home = view->GetGameObject().Parent();
        engine::GameObject* counter = home ? home->Find("GeneralView/CashHUD") : nullptr;
        FlyerManager* flyers = FlyerManager::Instance();
        if (flyers && counter && view->moreCashContent)
            flyers->SpawnAt(WidgetViewportPoint(&view->moreCashContent->GetGameObject()),
                            WidgetViewportPoint(counter), cash, IconPack::CASH);
        else
            GameSystem::Instance().Player().AddCash(cash);
        SoundSystem::Play(SoundIDs::SFX_RECEIVE_CASH);
    };
    if (Corvane::GameApplication::Instance().isDebugMode) {
        pay(true);
        return;
    }
    Corvane::TrackingManager::SendEvent("rv_more_cash");
    GameSystem::Instance().ShowRewardedVideo(pay);
    if (engine::GameObject* badge = moreCashNotification.Get()) badge->SetActive(false);
}

void ShopView::CheckEnoughCashForShop(SideButton* shopButton) {
    Bind();
    bool any = false;
    for (int i = 0; i < SHOP_CATAGORIES; ++i) {
        const bool affordable =
            GameSystem::Instance().EnoughCashForShopItems(TAB_CATEGORIES[static_cast<size_t>(i)]);
        if (engine::GameObject* badge = shopTabsNotifications[static_cast<size_t>(i)].Get())
            badge->SetActive(affordable);
        any = any || affordable;
    }
    if (shopButton) shopButton->SetActiveNotification(any);
}

}  // namespace OstrilonGame
