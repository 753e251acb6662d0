// HomeCharacter's clothes: the worn outfit with its hat and glasses loaders, and the shop's preview copy.
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "game/core/game_system.h"
#include "game/views/home_scene.h"

namespace OstrilonGame {

void HomeCharacter::Start() {
    StartTask(WaitAndDress());
}

engine::Task HomeCharacter::WaitAndDress() {
    co_await engine::WaitUntil([] { return GameSystem::Instance().IsInitialize(); });
    RefreshLoader(GameSystem::Instance().GetShopActiveItem(MAIN_CATEGORY));
}

engine::GameObject* HomeCharacter::MakeOutfit(const ShopItemData& item,
                                              std::vector<engine::Handle<ItemLoader>>& found) {
    auto tpl = engine::Resources::LoadTemplate(item.modelPath);
    if (!tpl) return nullptr;
    engine::GameObject* parent = display.Get();
    engine::GameObject* outfit =
        engine::Instantiate(*tpl, parent ? &parent->GetTransform() : &GetTransform());
    if (!outfit) return nullptr;
    std::vector<ItemLoader*> all;
    outfit->GetComponentsInChildren(all, true);
    found.clear();
    for (ItemLoader* loader : all)
        found.emplace_back(loader);
    return outfit;
}

void HomeCharacter::RefreshLoader(const ShopItemData* item) {
    if (!item) return;
    if (item->category != MAIN_CATEGORY) {
        for (auto& loader : loaders)
            if (ItemLoader* l = loader.Get(); l && l->category == item->category) l->InitModel(item);
        return;
    }
    if (cachedData && cachedData->name == item->name) return;
    std::vector<engine::Handle<ItemLoader>> found;
    // The old outfit goes only once the new one exists, so a missing model leaves the character dressed.
    engine::GameObject* outfit = MakeOutfit(*item, found);
    if (!outfit) return;
    if (engine::GameObject* old = cachedItem.Get()) engine::Destroy(old);
    cachedItem = engine::Handle<engine::GameObject>(outfit);
    cachedData = *item;
    loaders = std::move(found);
    ActiveNormalItem();
}

void HomeCharacter::InitPreviewModel(const ShopItemData& item) {
    if (cachedPreviewData && cachedPreviewData->name == item.name && cachedPreview) return;
    std::vector<engine::Handle<ItemLoader>> found;
    engine::GameObject* outfit = MakeOutfit(item, found);
    if (!outfit) return;
    // The preview shows what the shop hands it, not what is worn.
    for (auto& loader : found)
        if (ItemLoader* l = loader.Get()) l->AutoLoadItem = false;
    if (engine::GameObject* old = cachedPreview.Get()) engine::Destroy(old);
    cachedPreview = engine::Handle<engine::GameObject>(outfit);
    cachedPreviewData = item;
    previewLoaders = std::move(found);
    ActiveNormalItem();
}

void HomeCharacter::RefreshPreviewModel(const ShopItemData* item) {
    if (!item) return;
    if (item->category == MAIN_CATEGORY) {
        const bool changed = !cachedPreviewData || cachedPreviewData->name != item->name;
        InitPreviewModel(*item);
        // A new outfit keeps the worn hat and glasses on.
        if (changed)
            for (size_t i = 0; i < previewLoaders.size() && i < loaders.size(); ++i)
                if (ItemLoader* l = previewLoaders[i].Get(); l && loaders[i])
                    l->InitModel(loaders[i]->CachedData() ? &*loaders[i]->CachedData() : nullptr);
        return;
    }
    if (cachedData && (!cachedPreviewData || cachedPreviewData->name != cachedData->name))
        RefreshMainPreview();
    for (auto& loader : previewLoaders)
        if (ItemLoader* l = loader.Get(); l && l->category == item->category) l->InitModel(item);
}

void HomeCharacter::RefreshMainPreview() {
    if (!cachedData) return;
    InitPreviewModel(*cachedData);
    for (size_t i = 0; i < previewLoaders.size() && i < loaders.size(); ++i) {
        ItemLoader* preview = previewLoaders[i].Get();
        ItemLoader* worn = loaders[i].Get();
        if (!preview || !worn) continue;
        preview->AutoLoadItem = false;
        const auto& shown = worn->CachedData();
        // The worn loader may not have dressed yet; it will show its category's worn item.
        const ShopItemData* item = shown ? &*shown : GameSystem::Instance().GetShopActiveItem(worn->category);
        preview->InitModel(item);
    }
}

void HomeCharacter::ActivePreview(bool value) {
    activePreview = value;
    ActiveNormalItem();
}

void HomeCharacter::ActiveNormalItem() {
    if (engine::GameObject* worn = cachedItem.Get()) worn->SetActive(!activePreview);
    if (engine::GameObject* preview = cachedPreview.Get()) preview->SetActive(activePreview);
}

const ShopItemData* HomeCharacter::ShownItem(std::string_view category) const {
    const auto& list = activePreview ? previewLoaders : loaders;
    for (const auto& loader : list)
        if (const ItemLoader* l = loader.Get(); l && l->category == category)
            return l->CachedData() ? &*l->CachedData() : nullptr;
    return nullptr;
}

void HomeScene::RefreshPreviewLoader(const ShopItemData* item) {
    HomeCharacter* who = character.Get();
    if (!who || !item) return;
    who->RefreshPreviewModel(item);
    who->ActivePreview(true);
}

}  // namespace OstrilonGame
