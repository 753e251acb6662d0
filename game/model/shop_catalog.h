// ShopCatalog: the shop's categories and items, read from the two INI-style catalogue files.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/ini_reader.h"
#include "game/model/shop_item_data.h"

namespace OstrilonGame {

/// The catalogue, filled once by Load and never changed after. Lookups return nullptr for unknown names;
/// pointers stay valid until the next Load. Main thread only.
class ShopCatalog {
public:
    static constexpr const char* CATEGORIES_FILE = "Data/shop_categories";
    static constexpr const char* ITEMS_FILE = "Data/shop_items";
    /// The currency label of an item every player owns without buying it.
    static constexpr const char* INCLUDED = "included";

    /// Rebuilds everything from the parsed files, in file order. An item whose category is unknown, or
    /// whose "cost" is missing, negative or not a number, is left out with a line in `warnings`.
    void Load(const IniDocument& categories, const IniDocument& items, std::vector<std::string>* warnings);
    void Clear();

    const ShopCategoryData* FindCategory(std::string_view name) const;
    const ShopItemData* FindItem(std::string_view name) const;
    /// The category's items in file order; nullptr for a category without items.
    const std::vector<const ShopItemData*>* ItemsOf(std::string_view category) const;
    /// The first start item of the category, or nullptr.
    const ShopItemData* FindStartItem(std::string_view category) const;

    const std::vector<ShopCategoryData>& Categories() const { return categories; }
    const std::vector<ShopItemData>& Items() const { return items; }

private:
    std::vector<ShopCategoryData> categories;
    std::vector<ShopItemData> items;
    std::map<std::string, size_t, std::less<>> categoryMap;
    std::map<std::string, size_t, std::less<>> itemMap;
    std::map<std::string, std::vector<const ShopItemData*>, std::less<>> categoryItems;
};

}  // namespace OstrilonGame
