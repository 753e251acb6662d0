// ShopItemData and ShopCategoryData: the records of the shop catalogue ("Data/shop_items",
// "Data/shop_categories").
#pragma once

#include <string>

#include "game/model/data_hash.h"

namespace OstrilonGame {

/// One category ("main" outfits, "hat", "glasses"). Only a category with `canChange` has a worn item.
struct ShopCategoryData {
    std::string name;
    bool canChange = false;
    /// Localisation id of the category's title.
    std::string text;
    std::string iconPath;
};

/// One item. `modelPath` is the template the character wears; an empty one wears nothing (the "take it
/// off" entry of a category). A plain value.
struct ShopItemData {
    std::string name;
    /// The category's name.
    std::string category;
    std::string modelPath;
    std::string currency;
    int cost = 0;
    std::string iconPath;
    bool isStartItem = false;

    /// The hash of `name`, set when the catalogue is read.
    DataHash hash;

    const DataHash& GetHash() const { return hash; }
    void SetHash(const DataHash& value) { hash = value; }
};

}  // namespace OstrilonGame
