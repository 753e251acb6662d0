// Images and textures: PNG round trips, bottom-left pixel addressing, bad input, texture updates.
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace {

using engine::Color32;
using engine::Image;

// Checks images in memory, their PNG and JPEG encodings, and the textures and sprites built from
// them. Pixels are stored with the top row first, while GetPixel and SetPixel count y from the
// bottom, so (x, y) lies at index (height - 1 - y) * width + x. In a 3 x 2 image, (0, 0) is
// therefore index 3. Failures come back as empty results, false or null, and the tests check for
// those instead of exceptions.
TEST(ImageTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
    Image image(3, 2, {10, 20, 30, 255});
    image.SetPixel(0, 0, {255, 0, 0, 255});                 // bottom-left
    image.SetPixel(2, 1, {0, 255, 0, 128});                 // top-right, half transparent
    EXPECT_EQ(image.pixels[3], (Color32{255, 0, 0, 255}));  // stored in the second (bottom) row
    auto decoded = Image::Decode(image.EncodePng());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->pixels, image.pixels);
    EXPECT_EQ(decoded->GetPixel(2, 1), (Color32{0, 255, 0, 128}));
    EXPECT_EQ(image.GetPixel(5, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(image.FlippedVertically().GetPixel(0, 1), (Color32{255, 0, 0, 255}));
}

TEST(ImageTest, BadBytesAndEmptyImagesFailAsValues) {
    EXPECT_FALSE(Image::Decode("").has_value());
    EXPECT_FALSE(Image::Decode("not an image at all").has_value());
    // An image without pixels has nothing to encode, so the encoders return no bytes and SavePng
    // below reports failure.
    EXPECT_TRUE(Image().EncodePng().empty());
    EXPECT_TRUE(Image().EncodeJpeg(80).empty());
    EXPECT_FALSE(Image().SavePng("/tmp/ostrilon-never-written.png"));
    EXPECT_EQ(engine::Texture2D::Decode("garbage"), nullptr);
}

TEST(ImageTest, JpegDecodesCloseToTheSource) {
    // One flat colour keeps the loss from JPEG small and even, so a tolerance of 6 per channel is
    // enough; exact equality would not hold for a lossy format.
    Image image(16, 16, {200, 40, 90, 255});
    auto decoded = Image::Decode(image.EncodeJpeg(90));
    ASSERT_TRUE(decoded.has_value());
    Color32 c = decoded->GetPixel(8, 8);
    EXPECT_NEAR(c.r, 200, 6);
    EXPECT_NEAR(c.g, 40, 6);
    EXPECT_NEAR(c.b, 90, 6);
}

TEST(ImageTest, TexturePixelsChangeOnlyThroughMatchingSizes) {
    auto texture = engine::Texture2D::Create(2, 2, {0, 0, 0, 255});
    // The version is taken before the changes, so the later comparison shows that an accepted
    // update followed by Apply raises it.
    uint64_t version = texture->Version();
    // Pixels of another size are refused and do not resize the texture.
    EXPECT_FALSE(texture->SetPixels(Image(3, 3)));
    EXPECT_TRUE(texture->SetPixels(Image(2, 2, {9, 9, 9, 255})));
    texture->Apply();
    EXPECT_GT(texture->Version(), version);
    EXPECT_EQ(texture->GetPixel(1, 1), (Color32{9, 9, 9, 255}));
    // A zero size still makes a usable texture.
    EXPECT_EQ(engine::Texture2D::Create(0, -4)->Width(), 1);
    EXPECT_NE(engine::Texture2D::Create(1, 1)->Id(), texture->Id());
}

TEST(ImageTest, TexturesAndSpritesLoadFromTheAssetsFolderOncePerPath) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    auto folder =
        std::filesystem::temp_directory_path() / ("ostrilon-render-assets-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "Sprites");
    Image picture(4, 2, {0, 0, 255, 255});
    ASSERT_TRUE(picture.SavePng(folder / "Sprites" / "door.png"));
    ASSERT_TRUE(engine::WriteFileAtomically(folder / "Sprites" / "broken.png", "not a png"));
    // The loads below use relative paths, so the assets folder has to point here before the first
    // of them.
    engine::Folders::SetAssetsFolder(folder);

    auto texture = engine::Texture2D::Load("Sprites/door.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->GetPixel(3, 1), (Color32{0, 0, 255, 255}));
    // Compares pointers: a second load of the same path must return the very same texture, not an
    // equal copy.
    EXPECT_EQ(engine::Texture2D::Load("Sprites/door.png"), texture);
    // The sprite is named without its extension and still finds the texture loaded above. At 2
    // pixels per unit, its 4 pixels make a width of 2 units.
    engine::Sprite sprite = engine::Sprite::Load("Sprites/door", 2);
    EXPECT_EQ(sprite.texture, texture);
    EXPECT_FLOAT_EQ(sprite.Size().x, 2.0f);
    EXPECT_EQ(engine::Texture2D::Load("Sprites/missing.png"), nullptr);
    // A file that exists but cannot be decoded gives the same null result as a missing one.
    EXPECT_EQ(engine::Texture2D::Load("Sprites/broken.png"), nullptr);
    EXPECT_FALSE(engine::Sprite::Load("Sprites/missing").Valid());
    std::filesystem::remove_all(folder);
}

}  // namespace
