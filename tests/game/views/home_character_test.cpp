// HomeCharacter's clothes: the worn outfit with its hat loader, the preview copy, taking a hat off and a
// model that does not load.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/views/home_scene.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::HomeCharacter;
using OstrilonGame::ShopItemData;

class HomeCharacterTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const char* outfit =
            R"({"name": "%s", "children": [{"name": "HatPoint",
                "components": [{"type": "OstrilonGame.ItemLoader", "category": "hat"}]}]})";
        for (const char* name : {"a", "b"}) {
            char text[256];
            std::snprintf(text, sizeof text, outfit, name);
            WriteAsset(std::string("M/") + name + ".json", text);
        }
        WriteAsset("H/cap.json", R"({"name": "CapModel"})");
        WriteAsset("H/top.json", R"({"name": "TopModel"})");
        auto* scene = engine::SceneManager::CreateScene("home");
        auto* root = engine::GameObject::CreateIn(*scene, "Character");
        display = engine::GameObject::CreateIn(*scene, "Display");
        display->GetTransform().SetParent(&root->GetTransform());
        who = root->AddComponent<HomeCharacter>();
        who->display = engine::Handle<engine::GameObject>(display);
    }
    engine::GameObject* display = nullptr;
    HomeCharacter* who = nullptr;
    ShopItemData a{"A", "main", "M/a"}, b{"B", "main", "M/b"}, gone{"Gone", "main", "M/gone"};
    ShopItemData cap{"Cap", "hat", "H/cap"}, top{"Top", "hat", "H/top"}, bare{"NoHat", "hat", ""};
};

TEST_F(HomeCharacterTest, WearsAnOutfitAndItsHatAndKeepsThemWhenAModelIsMissing) {
    who->RefreshLoader(&a);
    engine::GameObject* worn = who->WornInstance();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->Parent(), display);
    who->RefreshLoader(&cap);
    ASSERT_NE(who->ShownItem("hat"), nullptr);
    EXPECT_EQ(who->ShownItem("hat")->name, "Cap");
    who->RefreshLoader(&gone);
    EXPECT_EQ(who->WornInstance(), worn);
    EXPECT_EQ(who->WornOutfit()->name, "A");

    // The "no hat" entry takes the cap off.
    who->RefreshLoader(&bare);
    Frames(1);
    engine::GameObject* hatPoint = worn->Find("HatPoint");
    ASSERT_NE(hatPoint, nullptr);
    EXPECT_EQ(hatPoint->ChildCount(), 0u);
    EXPECT_EQ(who->ShownItem("hat")->name, "NoHat");

    who->RefreshLoader(&b);
    Frames(1);
    EXPECT_EQ(display->ChildCount(), 1u);
    EXPECT_EQ(who->WornOutfit()->name, "B");
}

TEST_F(HomeCharacterTest, PreviewShowsOnACopyAndLeavesTheWornItemsAlone) {
    who->RefreshLoader(&a);
    who->RefreshLoader(&cap);
    // Another outfit previewed keeps the worn cap on.
    who->RefreshPreviewModel(&b);
    who->ActivePreview(true);
    ASSERT_NE(who->PreviewInstance(), nullptr);
    EXPECT_TRUE(who->PreviewInstance()->ActiveSelf());
    EXPECT_FALSE(who->WornInstance()->ActiveSelf());
    EXPECT_EQ(who->ShownOutfit()->name, "B");
    EXPECT_EQ(who->ShownItem("hat")->name, "Cap");

    // A hat previewed goes on a copy of the worn outfit, not on the previewed one.
    who->RefreshPreviewModel(&top);
    EXPECT_EQ(who->ShownOutfit()->name, "A");
    EXPECT_EQ(who->ShownItem("hat")->name, "Top");

    who->ActivePreview(false);
    EXPECT_TRUE(who->WornInstance()->ActiveSelf());
    EXPECT_FALSE(who->PreviewInstance()->ActiveSelf());
    EXPECT_EQ(who->ShownItem("hat")->name, "Cap");
    // Back from a preview, the copy matches what is worn again.
    who->RefreshMainPreview();
    who->ActivePreview(true);
    EXPECT_EQ(who->ShownItem("hat")->name, "Cap");
}

}  // namespace
