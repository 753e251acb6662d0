// ItemLoader: dresses a character in a level with the cosmetic item chosen in the shop.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/model/shop_item_data.h"

namespace OstrilonGame {

/// On a character object; instantiates the item's template as a child, replacing the previous one. An
/// item without a model (the "take it off" entry of a category) leaves the loader empty.
class ItemLoader : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("category", &ItemLoader::category).Field("AutoLoadItem", &ItemLoader::AutoLoadItem);
    }

    /// Shows the active item of `category`.
    void ForceInit();
    /// Shows `item`; nothing for none or the item already shown.
    void InitModel(const ShopItemData* item);
    const std::optional<ShopItemData>& CachedData() const { return cachedData; }
    engine::GameObject* CachedItem() const { return cachedItem.Get(); }

    std::string category;
    bool AutoLoadItem = true;

    void Start() override;

private:
    engine::Task WaitAndLoad();
    engine::Handle<engine::GameObject> cachedItem;
    std::optional<ShopItemData> cachedData;
};

}  // namespace OstrilonGame
