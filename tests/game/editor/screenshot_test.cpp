// The level picture: a sketch of the level text when nothing can be rendered, a JPEG within the bound,
// the same picture until Reset, and nothing for a text that is no level.
#include "game/editor/screenshot.h"

#include <gtest/gtest.h>

#include "engine/render/image.h"

namespace {

using DrawPuzzle3DGame::Editor::Screenshot;

constexpr const char* LEVEL = "2\n0 2 0\nPlatformRectangle 0 0 0 2 0.5 0 0 0\n";

TEST(ScreenshotTest, SketchesTheLevelIntoABoundedJpeg) {
    engine::Image sketch = Screenshot::Sketch(LEVEL, 120, 120);
    ASSERT_EQ(sketch.width, 120);
    // The platform (2 x 0.5 at the origin) is drawn over the sky in the middle, the character above it.
    EXPECT_NE(sketch.GetPixel(60, 60).b, sketch.GetPixel(5, 60).b);
    EXPECT_EQ(sketch.GetPixel(60, 80).r, 255);  // the character's disc at (0, 2)
    EXPECT_TRUE(Screenshot::Sketch("not a level", 64, 64).Empty());

    Screenshot shot;
    std::string first, second;
    shot.Shoot(LEVEL, nullptr, [&](bool ok, const std::string& bytes) {
        EXPECT_TRUE(ok);
        first = bytes;
    });
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(first[0]), 0xFF);  // a JPEG
    EXPECT_EQ(static_cast<unsigned char>(first[1]), 0xD8);
    EXPECT_LE(first.size(), Screenshot::MAX_BYTES);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Image::ReadSize(first, w, h));
    EXPECT_EQ(w, Screenshot::SIZE);
    // Kept until Reset: another text gives the same picture, then a new one.
    shot.Shoot("2\n3 3 0\n", nullptr, [&](bool, const std::string& bytes) { second = bytes; });
    EXPECT_EQ(second, first);
    shot.Reset();
    shot.Shoot("2\n3 3 0\n", nullptr, [&](bool, const std::string& bytes) { second = bytes; });
    EXPECT_NE(second, first);
    shot.Reset();
    bool ok = true;
    shot.Shoot("garbage", nullptr, [&](bool result, const std::string& bytes) {
        ok = result;
        EXPECT_TRUE(bytes.empty());
    });
    EXPECT_FALSE(ok);
}

TEST(ScreenshotTest, EncodeLowersTheQualityOfAPictureTooLargeForTheBound) {
    // Noise compresses badly: at quality 75 this passes the bound, at a lower one it fits or is refused.
    engine::Image noise(900, 900);
    uint32_t seed = 12345;
    for (auto& p : noise.pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
             static_cast<uint8_t>(seed >> 8), 255};
    }
    ASSERT_GT(noise.EncodeJpeg(Screenshot::QUALITY).size(), Screenshot::MAX_BYTES);
    const std::string bytes = Screenshot::Encode(noise);
    EXPECT_LE(bytes.size(), Screenshot::MAX_BYTES);
}

}  // namespace
