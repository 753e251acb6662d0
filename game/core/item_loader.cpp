// ItemLoader: waiting for the game data, then instantiating the chosen item.
#include "game/core/item_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "game/core/game_system.h"

namespace OstrilonGame {

void ItemLoader::Start() {
    StartTask(WaitAndLoad());
}

engine::Task ItemLoader::WaitAndLoad() {
    co_await engine::WaitUntil([] { return GameSystem::Instance().IsInitialize(); });
    if (AutoLoadItem) ForceInit();
}

void ItemLoader::ForceInit() {
    InitModel(GameSystem::Instance().GetShopActiveItem(category));
}

void ItemLoader::InitModel(const ShopItemData* item) {
    if (!item || (cachedData && cachedData->name == item->name)) return;
    cachedData = *item;
    if (item->modelPath.empty()) {
        if (engine::GameObject* old = cachedItem.Get()) engine::Destroy(old);
        cachedItem = {};
        return;
    }
    auto tpl = engine::Resources::LoadTemplate(item->modelPath);
    if (!tpl) return;
    if (engine::GameObject* old = cachedItem.Get()) engine::Destroy(old);
    cachedItem = engine::Instantiate(*tpl, &GetTransform());
}

}  // namespace OstrilonGame
