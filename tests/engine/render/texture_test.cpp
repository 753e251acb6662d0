// Textures from files: decoded only when drawn, uploaded to GL in bands (plain PNGs) or whole (others), and
// drawn exactly as the same pixels made in code are.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources.h"
#include "engine/platform/folders.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

/// An image whose every pixel differs from its neighbours, so a row out of place shows.
engine::Image Pattern(int w, int h) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.pixels[static_cast<size_t>(y) * w + x] = {static_cast<uint8_t>(x * 7 + y),
                                                            static_cast<uint8_t>(y * 3),
                                                            static_cast<uint8_t>(x * y), 255};
        }
    }
    return image;
}

class TextureFileTest : public enginetest::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / ("ostrilon-texture-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        engine::Folders::SetAssetsFolder(folder);
    }
    void TearDown() override {
        GLFixture::TearDown();
        engine::Folders::ResetForTests();
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    /// The screen with `texture` drawn over the whole view, one texel to one pixel.
    engine::Image DrawFilling(std::shared_ptr<engine::Texture2D> texture) {
        engine::Camera* camera = MakeCamera("Camera", {0, 0, -10}, HEIGHT / 2.0f);
        auto* sprite = Make("Sheet")->AddComponent<engine::SpriteRenderer>();
        texture->filter = engine::FilterMode::POINT;
        sprite->sprite = engine::Sprite::FromTexture(std::move(texture), 1);
        engine::Image image = Draw();
        engine::Destroy(&sprite->GetGameObject());
        engine::Destroy(&camera->GetGameObject());
        Frames(1);
        return image;
    }

    std::filesystem::path folder;
};

TEST_F(TextureFileTest, AFileTextureIsDecodedOnlyWhenDrawnAndLooksLikeTheSamePixelsMadeInCode) {
    struct Case {
        const char* name;
        std::string bytes;
        engine::Image expected;  // what the file decodes to
    };
    // 150 rows: two full bands of 64 and a short one. A JPEG and an opaque PNG of another colour type take
    // the whole-image path.
    const engine::Image pattern = Pattern(WIDTH, 150);
    const std::string jpeg = pattern.EncodeJpeg(90);
    const std::string png = pattern.EncodePng();
    std::string truncated = png.substr(0, png.size() / 2);
    const Case cases[] = {
        {"plain.png", png, pattern},
        {"photo.jpg", jpeg, *engine::Image::Decode(jpeg)},
        // The first half of the rows decode, then the file breaks off: the texture is transparent.
        {"broken.png", truncated, engine::Image(WIDTH, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        const uint64_t decodes = engine::Texture2D::FileDecodes();
        auto loaded = engine::Texture2D::Load(c.name);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->Width(), WIDTH);
        EXPECT_EQ(loaded->Height(), 150);
        EXPECT_EQ(engine::Texture2D::FileDecodes(), decodes);  // only the header was read
        const engine::Image fromFile = DrawFilling(loaded);
        EXPECT_GE(engine::Texture2D::FileDecodes(), decodes + 1);
        const engine::Image fromCode = DrawFilling(engine::Texture2D::FromImage(c.expected));
        ASSERT_EQ(fromFile.pixels.size(), fromCode.pixels.size());
        EXPECT_TRUE(fromFile.pixels == fromCode.pixels);
        // The GPU has the only copy now; reading the pixels decodes the file again.
        EXPECT_EQ(loaded->Pixels().width, WIDTH);
    }
}

TEST_F(TextureFileTest, FilesThatAreNoImagesLoadNoTexture) {
    Write("text.png", "not an image");
    EXPECT_EQ(engine::Texture2D::Load("text.png"), nullptr);
    EXPECT_EQ(engine::Texture2D::Load("missing.png"), nullptr);
}

}  // namespace
