// Headless parts of the overlay: sprites loaded from texture files, and scene sprites animated by name.
#include "engine/ui/ui_overlay.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/tween.h"
#include "engine/platform/folders.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

TEST_F(UiFixture, OverlayLoadsUnregisteredSpritesFromTextures) {
    engine::UiOverlay& overlay = engine::UiOverlay::Install(*engine);
    std::filesystem::create_directories(assets / "Sprites");
    std::ofstream(assets / "Sprites/coin.png", std::ios::binary)
        << engine::Image(12, 6, {255, 0, 0, 255}).EncodePng();
    const engine::UiSprite* coin = engine::UiSprites::Find("Sprites/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->size, engine::Vector2(12, 6));
    EXPECT_EQ(engine::UiSprites::Find("Sprites/none"), nullptr);

    auto* image = ImageWidget("Coin", nullptr, {0, 0}, {0, 0}, {1, 1});
    image->sprite = "Sprites/coin";
    image->SetNativeSize();
    EXPECT_EQ(image->Rect()->sizeDelta, engine::Vector2(12, 6));
    Frames(1);
    // Nothing draws here: the canvas is laid out, but no mesh runs are built (the GL tests count them).
    EXPECT_EQ(overlay.RunCount(), 0u);
    EXPECT_EQ(image->Rect()->Size(), engine::Vector2(12, 6));
}

TEST_F(UiFixture, AtlasSpritesReachWidgetsThroughTheirPage) {
    engine::UiOverlay::Install(*engine);
    const std::filesystem::path generated = assets.string() + "-generated";
    // Restored afterwards, so later tests in this process see the build's generated root again.
    struct Restore {
        std::filesystem::path folder = engine::Folders::GeneratedAssetsFolder();
        ~Restore() { engine::Folders::SetGeneratedAssetsFolder(folder); }
    } restore;
    engine::Folders::SetGeneratedAssetsFolder(generated);
    std::filesystem::create_directories(generated / "Art" / "atlases");
    std::filesystem::create_directories(generated / "Art" / "ui");
    std::ofstream(generated / "Art/atlases/ui_0.png", std::ios::binary)
        << engine::Image(64, 32, {255, 255, 255, 255}).EncodePng();
    std::ofstream(generated / "Art/ui/pill.sprite.json")
        << R"({"texture": "Art/atlases/ui_0.png", "region": [2, 2, 40, 20], "border": [10, 4, 10, 4]})";
    const engine::UiSprite* pill = engine::UiSprites::Find("Art/ui/pill");
    ASSERT_NE(pill, nullptr);
    // The page, not the sprite's own path, is the texture: sprites of one page share a mesh run.
    EXPECT_EQ(pill->texture, "Art/atlases/ui_0.png");
    EXPECT_EQ(pill->size, engine::Vector2(40, 20));
    EXPECT_EQ(pill->border, engine::Vector4(10, 4, 10, 4));
    EXPECT_FLOAT_EQ(pill->uv.x, 2.0f / 64.0f);
    EXPECT_FLOAT_EQ(pill->uv.width, 40.0f / 64.0f);
    std::filesystem::remove_all(generated);
}

TEST_F(UiFixture, SceneSpriteColourIsAnimatableByName) {
    engine::GameObject* door = Make("Door");
    auto* sprite = door->AddComponent<engine::SpriteRenderer>();
    auto* owner = door->AddComponent<engine::RectTransform>();  // any component can own the tween
    engine::Tween::Property(*owner, *door, "SpriteRenderer.alpha", 0.0f, 0.25f, engine::EaseType::LINEAR);
    Frames(20);
    EXPECT_EQ(sprite->color.a, 0.0f);
    // A known property of the right kind starts a tween.
    EXPECT_FALSE(
        engine::Tween::Property(*owner, *door, "SpriteRenderer.color", engine::Color::Red(), 0.1f).IsDone());
}

}  // namespace
}  // namespace uitest
