// ShopItemData: a cosmetic item of the shop, as far as the character loaders need it.
#pragma once

#include <string>

namespace OstrilonGame {

/// Filled from "Data/shop_items" by the shop; `modelPath` is the template the character wears.
struct ShopItemData {
    std::string name;
    std::string category;
    std::string modelPath;
};

}  // namespace OstrilonGame
