// ShopView::StateJson: the shop's part of the automation dump.
#include <nlohmann/json.hpp>

#include "game/core/game_system.h"
#include "game/views/home_scene.h"
#include "game/views/shop_view.h"

namespace OstrilonGame {

namespace {
nlohmann::json NameOrNull(const ShopItemData* item) {
    return item ? nlohmann::json(item->name) : nlohmann::json();
}
}  // namespace

std::string ShopView::StateJson() {
    GameSystem& system = GameSystem::Instance();
    nlohmann::json owned = nlohmann::json::array();
    for (const ShopItemData& item : system.Shop().Items())
        if (system.HasShopItem(&item)) owned.push_back(item.name);
    nlohmann::json worn = nlohmann::json::object();
    for (const ShopCategoryData& category : system.Shop().Categories())
        if (category.canChange) worn[category.name] = NameOrNull(system.GetShopActiveItem(category.name));
    nlohmann::json tab;
    if (open && open->shown && open->activeTab >= 0)
        tab = TAB_CATEGORIES[static_cast<size_t>(open->activeTab)];
    nlohmann::json home;
    if (HomeScene* scene = HomeScene::Find())
        if (HomeCharacter* who = scene->Character()) {
            home = {{"preview", who->ActivePreview()}};
            // What the character shows now: the preview copy while preview is on.
            home[HomeCharacter::MAIN_CATEGORY] = NameOrNull(who->ShownOutfit());
            for (const char* category : {"hat", "glasses"})
                home[category] = NameOrNull(who->ShownItem(category));
        }
    return nlohmann::json{{"tab", tab}, {"owned", owned}, {"worn", worn}, {"home", home}}.dump();
}

}  // namespace OstrilonGame
