// ShopView: the home screen's shop panel: tabs of outfits, hats and glasses, their cards, the preview on
// the character, buying, wearing, and the rewarded video that pays extra cash.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/views/customize_button.h"
#include "game/views/home_items.h"
#include "game/views/shop_item.h"

namespace OstrilonGame {

/// On the home view's panel "ShopView". Children found by path: "Panel/Tabs/Tab0".."Tab4"
/// (CustomizeButton; a tab may be missing), "Panel/Tabs/TabN/Badge" (affordability badges of the item
/// tabs), "Panel/ItemShop" with its card parent "Panel/ItemShop/Content", "Panel/CashShop" with
/// "Panel/CashShop/MoreCash" (the video offer: "Amount" and "Badge"). The open tab and the cards live as
/// long as the view. Main thread only.
class ShopView : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("shopItemPref", &ShopView::shopItemPref);
        b.Method("SelectTab", &ShopView::SelectTab)
            .Method("OnMoreCashButtonPressed", &ShopView::OnMoreCashButtonPressed);
    }
    static constexpr int SHOP_CATAGORIES = 3;
    static constexpr int CASH_SHOP = 4;
    /// The cards' grid: columns, and the room each card takes with its gap, in canvas units.
    static constexpr int COLUMNS = 4;
    static constexpr float CELL_WIDTH = 162, CELL_HEIGHT = 200, CARD_HEIGHT = 188;
    static constexpr std::array<const char*, 5> TAB_CATEGORIES{"main", "hat", "glasses", "hint", "cash"};

    /// The open shop view, or null; for the automation dump.
    static ShopView* Open() { return open; }
    /// {"tab", "owned", "worn", "home", "level"}: the open tab's category (null when closed), the owned
    /// items, the worn item per category, and what the home and the draw level characters show.
    static std::string StateJson();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Entering the shop: the more-cash offer refreshed, the shop button hidden, tab 0 the first time.
    void OnShopLoad(SideButton* shopButton);
    /// Leaving the shop: the preview ends and the character wears its own items again.
    void OnShopLeave();
    void SelectTab(int tab);
    void SwitchToTab(int tab);
    void RefreshItemShop(const std::string& category);
    void BuyItem(ShopItem* card);
    void SelectItem(ShopItem* card);
    void PreviewItem(ShopItem* card);
    void OnMoreCashButtonPressed();
    void UpdateMoreCashStatus();
    /// The item tabs' badges and the shop button's: some item of the tab is affordable.
    void CheckEnoughCashForShop(SideButton* shopButton);

    int ActiveTab() const { return activeTab; }
    const std::vector<engine::Handle<ShopItem>>& Cards() const { return shopItems; }
    ShopItem* PreviewedItem() const { return previewedItem.Get(); }

    std::string shopItemPref = "UI/Templates/ShopItem";

private:
    /// Finds the tabs, panels and badges once.
    void Bind();
    void EndPreview();
    bool RewardedVideoReady() const;
    ShopItem* TakeCard(size_t index);
    void Place(ShopItem& card, size_t index) const;
    engine::GameObject* Find(const std::string& path) const;

    static inline ShopView* open = nullptr;
    std::array<engine::Handle<CustomizeButton>, 5> tabs;
    std::array<engine::Handle<engine::GameObject>, SHOP_CATAGORIES> shopTabsNotifications;
    engine::Handle<engine::GameObject> itemShop, hintShop, cashShop, shopContent, moreCashNotification;
    engine::Handle<engine::Text> moreCashContent;
    std::vector<engine::Handle<ShopItem>> shopItems;
    engine::Handle<ShopItem> selectedItem, previewedItem;
    int activeTab = -1;
    bool videoUsed = false;
    bool shown = false;
    bool bound = false;
};

}  // namespace OstrilonGame
