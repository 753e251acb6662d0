// ShopCatalog: reading the categories and items, and the lookups the shop and the loaders use.
#include "game/model/shop_catalog.h"

namespace OstrilonGame {

namespace {
std::string ValueOr(const IniSection& s, std::string_view key) {
    const std::string* v = s.Find(key);
    return v ? *v : std::string();
}

bool Flag(const IniSection& s, std::string_view key) {
    auto v = s.FindInt(key);
    return v && *v != 0;
}
}  // namespace

void ShopCatalog::Clear() {
    categories.clear();
    items.clear();
    categoryMap.clear();
    itemMap.clear();
    categoryItems.clear();
}

void ShopCatalog::Load(const IniDocument& categoryFile, const IniDocument& itemFile,
                       std::vector<std::string>* warnings) {
    Clear();
    auto warn = [warnings](std::string text) {
        if (warnings) warnings->push_back(std::move(text));
    };
    for (const IniSection& s : categoryFile.sections) {
        categoryMap[s.name] = categories.size();
        categories.push_back({s.name, Flag(s, "canChange"), ValueOr(s, "text"), ValueOr(s, "iconPath")});
    }
    for (const IniSection& s : itemFile.sections) {
        ShopItemData item;
        item.name = s.name;
        item.category = ValueOr(s, "category");
        if (!FindCategory(item.category)) {
            warn("shop item \"" + s.name + "\" names the unknown category \"" + item.category +
                 "\"; left out");
            continue;
        }
        auto cost = s.FindInt("cost");
        if (!cost || *cost < 0) {
            warn("shop item \"" + s.name + "\" has no valid cost; left out");
            continue;
        }
        item.cost = *cost;
        item.currency = ValueOr(s, "currency");
        item.iconPath = ValueOr(s, "iconPath");
        item.modelPath = ValueOr(s, "modelPath");
        item.isStartItem = Flag(s, "isStartItem");
        item.SetHash(DataHash::FromName(item.name));
        itemMap[item.name] = items.size();
        items.push_back(std::move(item));
    }
    // The lists point into `items`, which no longer grows.
    for (const ShopItemData& item : items)
        categoryItems[item.category].push_back(&item);
}

const ShopCategoryData* ShopCatalog::FindCategory(std::string_view name) const {
    auto it = categoryMap.find(name);
    return it == categoryMap.end() ? nullptr : &categories[it->second];
}

const ShopItemData* ShopCatalog::FindItem(std::string_view name) const {
    auto it = itemMap.find(name);
    return it == itemMap.end() ? nullptr : &items[it->second];
}

const std::vector<const ShopItemData*>* ShopCatalog::ItemsOf(std::string_view category) const {
    auto it = categoryItems.find(category);
    return it == categoryItems.end() ? nullptr : &it->second;
}

const ShopItemData* ShopCatalog::FindStartItem(std::string_view category) const {
    if (const auto* list = ItemsOf(category))
        for (const ShopItemData* item : *list)
            if (item->isStartItem) return item;
    return nullptr;
}

}  // namespace OstrilonGame
