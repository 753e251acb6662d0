// ItemLoader: an item's template dressed on the character, replaced by another, kept for the same one.
#include "game/core/item_loader.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/game/game_fixture.h"

namespace {

class ItemLoaderTest : public gametest::GameFixture {};

TEST_F(ItemLoaderTest, ShowsTheGivenItemOnce) {
    WriteAsset("Items/hat.json", R"({"name": "HatModel"})");
    WriteAsset("Items/crown.json", R"({"name": "CrownModel"})");
    auto* scene = engine::SceneManager::CreateScene("level");
    auto* character = engine::GameObject::CreateIn(*scene, "Character");
    auto* loader = character->AddComponent<OstrilonGame::ItemLoader>();
    OstrilonGame::ShopItemData hat{"Hat", "hats", "Items/hat"}, crown{"Crown", "hats", "Items/crown"};
    loader->InitModel(nullptr);
    EXPECT_EQ(loader->CachedItem(), nullptr);
    loader->InitModel(&hat);
    engine::GameObject* first = loader->CachedItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), character);
    loader->InitModel(&hat);
    EXPECT_EQ(loader->CachedItem(), first);
    loader->InitModel(&crown);
    Frames(1);
    EXPECT_EQ(character->ChildCount(), 1u);
    EXPECT_EQ(character->Child(0)->Name(), "CrownModel");
    EXPECT_EQ(loader->CachedData()->name, "Crown");
}

}  // namespace
