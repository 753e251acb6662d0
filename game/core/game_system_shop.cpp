// GameSystem shop state: the catalogue, owned items, the worn item of each category and buying.
#include "engine/core/resources.h"
#include "game/core/game_system.h"
#include "game/model/offline_data.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"

namespace OstrilonGame {

void GameSystem::InitShopData() {
    shopCatalog.Clear();
    shopCategoryActiveItems.clear();
    std::optional<IniDocument> files[2];
    const char* paths[2] = {ShopCatalog::CATEGORIES_FILE, ShopCatalog::ITEMS_FILE};
    for (int i = 0; i < 2; ++i) {
        auto text = engine::Resources::LoadText(paths[i]);
        std::string error = "missing";
        if (text) files[i] = iniReader.Parse(*text, &error);
        if (!files[i]) {
            Corvane::Logger::Error(std::string(paths[i]) + ": " + error, "[Load Data]");
            return;
        }
    }
    std::vector<std::string> warnings;
    shopCatalog.Load(*files[0], *files[1], &warnings);
    for (const std::string& w : warnings)
        Corvane::Logger::Warning(w, "[Load Data]");
    for (const ShopCategoryData& category : shopCatalog.Categories()) {
        if (!category.canChange) continue;
        const std::string stored = OfflineData::GetString(SHOP_ACTIVE_PREFIX + category.name, "");
        const ShopItemData* worn = stored.empty() ? nullptr : shopCatalog.FindItem(stored);
        if (!worn || worn->category != category.name) worn = shopCatalog.FindStartItem(category.name);
        shopCategoryActiveItems[category.name] = worn;
    }
}

bool GameSystem::HasShopItem(const ShopItemData* item) const {
    if (!item) return false;
    return item->isStartItem || item->currency == ShopCatalog::INCLUDED ||
           savedItemHashes.contains(item->GetHash());
}

bool GameSystem::EnoughCashForShopItems(std::string_view category) const {
    const auto* list = shopCatalog.ItemsOf(category);
    if (!list) return false;
    for (const ShopItemData* item : *list)
        if (!HasShopItem(item) && playerData.IsEnoughCash(item->cost)) return true;
    return false;
}

const ShopItemData* GameSystem::GetShopActiveItem(std::string_view category) {
    auto slot = shopCategoryActiveItems.find(category);
    if (slot == shopCategoryActiveItems.end()) return nullptr;
    if (HasShopItem(slot->second)) return slot->second;
    // A stored item the player never bought (or a catalogue that lost it): back to the default.
    const ShopItemData* start = shopCatalog.FindStartItem(category);
    slot->second = start;
    if (start) OfflineData::SetString(SHOP_ACTIVE_PREFIX + std::string(category), start->name);
    return start;
}

void GameSystem::SaveShopActiveItem(const ShopItemData* item) {
    if (!item) return;
    auto slot = shopCategoryActiveItems.find(item->category);
    if (slot == shopCategoryActiveItems.end()) return;
    slot->second = item;
    OfflineData::SetString(SHOP_ACTIVE_PREFIX + item->category, item->name);
}

bool GameSystem::SaveShopItemData(const ShopItemData* item, bool saveToDisk) {
    if (!item || savedItemHashes.contains(item->GetHash())) return false;
    savedItemHashes.insert(item->GetHash());
    if (saveToDisk) SaveData();
    return true;
}

bool GameSystem::PurchaseShopItem(const ShopItemData* item) {
    if (!item || HasShopItem(item) || !playerData.IsEnoughCash(item->cost)) return false;
    Corvane::TrackingManager::SendEvent("purchased_item", item->name);
    SaveShopItemData(item, true);
    playerData.AddCash(-item->cost);
    return true;
}

}  // namespace OstrilonGame
