// Headless parts of the overlay: sprites loaded from texture files, and scene sprites animated by name.
#include "engine/ui/ui_overlay.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/tween.h"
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
    EXPECT_EQ(overlay.RunCount(), 1u);  // the canvas became one mesh run with the coin's texture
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
