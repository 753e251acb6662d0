// Sprite settings files beside images: slicing borders, pivot and region, and refusal of bad ones.
#include "engine/render/sprite_metadata.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/folders.h"
#include "engine/render/image.h"
#include "tests/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

class SpriteMetadataTest : public EngineFixture {
protected:
    void WriteImage(const std::string& path, int w, int h) {
        std::filesystem::create_directories((assets / path).parent_path());
        ASSERT_TRUE(engine::Image(w, h, {255, 255, 255, 255}).SavePng(assets / path));
    }
};

TEST_F(SpriteMetadataTest, LoadPicksUpTheSettingsBesideTheImage) {
    WriteImage("Sprites/panel.png", 64, 32);
    WriteAsset("Sprites/panel.sprite.json",
               R"({"border": [8, 4, 8, 4], "pivot": [0, 1], "pixelsPerUnit": 32, "region": [0, 0, 64, 32]})");
    engine::Sprite s = engine::Sprite::Load("Sprites/panel");
    ASSERT_TRUE(s.Valid());
    EXPECT_EQ(s.border, engine::Vector4(8, 4, 8, 4));
    EXPECT_EQ(s.pivot, engine::Vector2(0, 1));
    EXPECT_FLOAT_EQ(s.Size().x, 2.0f);

    WriteImage("Sprites/plain.png", 16, 16);  // no settings file: the whole image, unsliced
    engine::Sprite plain = engine::Sprite::Load("Sprites/plain.png");
    EXPECT_EQ(plain.border, engine::Vector4());
    EXPECT_FLOAT_EQ(plain.region.width, 16.0f);
}

TEST_F(SpriteMetadataTest, BadSettingsAreRefusedAndLeaveTheSpriteAsItWas) {
    WriteImage("Sprites/small.png", 20, 10);
    engine::Sprite s = engine::Sprite::Load("Sprites/small");
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"[1, 2]", "JSON object"},
        {R"({"border": [1, 2, 3]})", "/border"},
        {R"({"border": [-1, 0, 0, 0]})", "/border"},
        {R"({"border": [12, 0, 12, 0]})", "fit inside"},
        {R"({"region": [10, 0, 20, 10]})", "inside the image"},
        {R"({"pixelsPerUnit": 0})", "/pixelsPerUnit"},
        {R"({"pixelsPerUnit": 1e39})", "/pixelsPerUnit"},  // beyond a float: it would become infinity
        {R"({"pivot": [0, -1e300]})", "/pivot"},
        {R"({"slices": 9})", "/slices"},
    };
    for (const auto& c : cases) {
        engine::Sprite copy = s;
        std::string error;
        EXPECT_FALSE(engine::ApplySpriteMetadata(c.text, copy, &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(copy.border, s.border);
        EXPECT_FLOAT_EQ(copy.region.width, s.region.width);
    }
}

// Atlas sprites have only a settings file, in the generated assets root, naming the page that holds them.
TEST_F(SpriteMetadataTest, AtlasSpritesLoadFromTheirPageInTheGeneratedRoot) {
    const std::filesystem::path generated = assets.string() + "-generated";
    // Restored afterwards, so later tests in this process see the build's generated root again.
    struct Restore {
        std::filesystem::path folder = engine::Folders::GeneratedAssetsFolder();
        ~Restore() { engine::Folders::SetGeneratedAssetsFolder(folder); }
    } restore;
    engine::Folders::SetGeneratedAssetsFolder(generated);
    std::filesystem::create_directories(generated / "Art" / "atlases");
    engine::Image page(128, 64, {0, 0, 0, 0});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            page.SetPixel(2 + x, 2 + y, {255, 0, 0, 255});  // rows from the top
    ASSERT_TRUE(page.SavePng(generated / "Art" / "atlases" / "ui_0.png"));
    std::filesystem::create_directories(generated / "Art" / "ui");
    std::ofstream(generated / "Art" / "ui" / "panel.sprite.json")
        << R"({"texture": "Art/atlases/ui_0.png", "region": [2, 42, 30, 20], "border": [10, 5, 10, 5]})";

    engine::Sprite s = engine::Sprite::Load("Art/ui/panel");
    ASSERT_TRUE(s.Valid());
    EXPECT_EQ(s.texture->Width(), 128);
    EXPECT_EQ(s.region.x, 2.0f);
    EXPECT_EQ(s.region.y, 42.0f);
    EXPECT_EQ(s.border, engine::Vector4(10, 5, 10, 5));
    EXPECT_EQ(engine::Sprite::TexturePath("Art/ui/panel"), "Art/atlases/ui_0.png");
    EXPECT_EQ(engine::Sprite::TexturePath("Sprites/door"), "Sprites/door.png");
    // The region's top-left pixel is red: the region really names the picture on the page.
    EXPECT_EQ(s.texture->GetPixel(2, 2).r, 255);

    std::filesystem::remove_all(generated);
}

}  // namespace
}  // namespace enginetest
