// Face fallback per character, the glyph atlas (versions, growth, ink under every quad) and Arabic drawn
// joined.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/text/text_fixture.h"

namespace texttest {
namespace {

using engine::GlyphAtlas;

// Lays out text with the fixture's fonts and checks which face each character takes and how the
// shared glyph atlas holds the glyphs. A layout gives quads whose UVs point into the atlas;
// ExpectInkUnder follows them back to the pixels, while Draw copies those pixels into an image in
// which GapColumns counts blank columns. The helpers read the atlas as it is at that moment, so a
// layout must belong to its current generation. The version rises when glyphs are added, the
// generation when the atlas grows.
class FontAtlasTest : public TextFixture {
protected:
    static const GlyphAtlas& Atlas() { return engine::FontLibrary::Atlas(); }

    /// The atlas pixels a quad's UVs cover hold some ink, and the UV rectangle is the quad's size.
    static void ExpectInkUnder(const TextQuad& q) {
        const GlyphAtlas& atlas = Atlas();
        // UVs are fractions of the atlas size, so multiplying gives the pixels back. Rounding
        // matters: a product of 36.9999 must become 37, which a bare cast would cut to 36. Atlas
        // rows run downwards, so the quad's top has the smaller y.
        int x0 = static_cast<int>(std::lround(q.uvBottomLeft.x * static_cast<float>(atlas.Width())));
        int x1 = static_cast<int>(std::lround(q.uvTopRight.x * static_cast<float>(atlas.Width())));
        int y0 = static_cast<int>(std::lround(q.uvTopRight.y * static_cast<float>(atlas.Height())));
        int y1 = static_cast<int>(std::lround(q.uvBottomLeft.y * static_cast<float>(atlas.Height())));
        // Guards the pixel reads below. As an ASSERT it leaves this helper only; the calling test
        // carries on.
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= atlas.Width() && y1 <= atlas.Height());
        EXPECT_FLOAT_EQ(static_cast<float>(x1 - x0), q.topRight.x - q.bottomLeft.x);
        EXPECT_FLOAT_EQ(static_cast<float>(y1 - y0), q.topRight.y - q.bottomLeft.y);
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                ink += atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)] > 128;
        }
        EXPECT_GT(ink, 0);
    }

    /// Draws a layout into a coverage image of its size, as a renderer would at one pixel per unit.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;  // row 0 at the bottom
        bool Ink(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)] > 96; }
    };
    static Image Draw(const TextLayout& l) {
        Image image;
        // Two extra pixels leave a border of one on each side: a width of 50.3 gives 51 + 2 = 53.
        image.width = static_cast<int>(std::ceil(l.size.x)) + 2;
        image.height = static_cast<int>(std::ceil(l.size.y)) + 2;
        image.pixels.assign(static_cast<size_t>(image.width * image.height), 0);
        const GlyphAtlas& atlas = Atlas();
        for (const TextQuad& q : l.glyphs) {
            int ax = static_cast<int>(std::lround(q.uvBottomLeft.x * static_cast<float>(atlas.Width())));
            int ay = static_cast<int>(std::lround(q.uvTopRight.y * static_cast<float>(atlas.Height())));
            int w = static_cast<int>(q.topRight.x - q.bottomLeft.x),
                h = static_cast<int>(q.topRight.y - q.bottomLeft.y);
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) {
                    // The added 1 steps over the border. Layout y points up while atlas rows go
                    // down: with the quad's top at 20, row 0 lands on y 20 and row 1 on 19.
                    int x = static_cast<int>(q.bottomLeft.x) + col + 1,
                        y = static_cast<int>(q.topRight.y) - 1 - row + 1;
                    if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                    uint8_t& out = image.pixels[static_cast<size_t>(y * image.width + x)];
                    // Neighbouring quads can overlap where letters join; keeping the larger value
                    // stops one quad's blank edge from wiping out the other's ink.
                    out = std::max(
                        out, atlas.Pixels()[static_cast<size_t>((ay + row) * atlas.Width() + ax + col)]);
                }
            }
        }
        return image;
    }
    /// Columns with no ink between the leftmost and the rightmost inked column.
    static int GapColumns(const Image& image, int& left, int& right) {
        std::vector<bool> inked(static_cast<size_t>(image.width), false);
        for (int x = 0; x < image.width; ++x) {
            for (int y = 0; y < image.height; ++y)
                inked[static_cast<size_t>(x)] = inked[static_cast<size_t>(x)] || image.Ink(x, y);
        }
        // With no ink at all, left stays at width and right at -1, so the count below is 0, the
        // same as for solid ink. Ink in columns 2, 3 and 6 gives left 2, right 6 and 2 gaps.
        left = image.width;
        right = -1;
        for (int x = 0; x < image.width; ++x) {
            if (inked[static_cast<size_t>(x)]) left = std::min(left, x), right = std::max(right, x);
        }
        int gaps = 0;
        for (int x = left; x <= right; ++x)
            gaps += !inked[static_cast<size_t>(x)];
        return gaps;
    }
};

TEST_F(FontAtlasTest, EachCharacterTakesTheFirstFaceThatHasIt) {
    TextLayout l = Lay(U8(U"a\u6F22\u0643"));
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(Of(l, 0)->face, 0);
    // Of() takes byte offsets: a is one byte and the Han character three, so they start at 0 and
    // 1, and the kaf at 4.
    EXPECT_NE(font->FacePath(static_cast<size_t>(Of(l, 1)->face)).find("CJK"), std::string::npos);
    EXPECT_NE(font->FacePath(static_cast<size_t>(Of(l, 4)->face)).find("Arabic"), std::string::npos);
    for (const TextQuad& q : l.glyphs)
        ExpectInkUnder(q);
}

TEST_F(FontAtlasTest, AFontFileByPathComesFirstWithTheDefaultFacesBehindIt) {
    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    engine::Font* byPath = engine::FontLibrary::Get(serif);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->FacePath(0), serif);
    EXPECT_EQ(byPath->FaceCount(), font->FaceCount() + 1);
    EXPECT_NE(byPath->FacePath(static_cast<size_t>(byPath->FaceFor(U'\u6F22'))).find("CJK"),
              std::string::npos);
    EXPECT_EQ(engine::FontLibrary::Get("Fonts/missing.ttf"), font) << "a missing file gives the default font";
}

TEST_F(FontAtlasTest, VersionGrowsOnlyWhenGlyphsAreAdded) {
    uint64_t before = Atlas().Version();
    TextLayout first = Lay("Version");
    uint64_t after = Atlas().Version();
    EXPECT_GT(after, before);
    // The same letters at the same size are already in the atlas, so nothing is added.
    TextLayout again = Lay("Version");
    EXPECT_EQ(Atlas().Version(), after);
    ASSERT_EQ(first.glyphs.size(), again.glyphs.size());
    EXPECT_EQ(first.glyphs[0].uvBottomLeft, again.glyphs[0].uvBottomLeft);
    EXPECT_EQ(first.atlasGeneration, Atlas().Generation());
}

TEST_F(FontAtlasTest, ManySizesOfOneFontKeepWorking) {
    TextSettings s;
    s.pixelSize = 10;
    TextLayout first = Lay("Ab", s);
    for (int size = 11; size < 40; ++size) {
        s.pixelSize = static_cast<float>(size);
        EXPECT_EQ(Lay("Ab", s).glyphs.size(), 2u);
    }
    s.pixelSize = 10;
    TextLayout again = Lay("Ab", s);
    ASSERT_EQ(again.glyphs.size(), 2u);
    EXPECT_EQ(again.glyphs[1].topRight, first.glyphs[1].topRight);
    // Equal UVs also need an atlas that kept its size while 29 other pixel sizes were added, since
    // UVs are fractions of it.
    EXPECT_EQ(again.glyphs[1].uvTopRight, first.glyphs[1].uvTopRight);
}

TEST_F(FontAtlasTest, AFullAtlasGrowsAndLayoutsPointAtTheMovedGlyphs) {
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 60; ++c)
        many.push_back(c);
    TextSettings s;
    s.pixelSize = 200;
    uint64_t generation = Atlas().Generation();
    // Sixty different characters at 200 pixels outgrow the atlas during this one call, so quads
    // made before the growth need UVs for the grown atlas too; the ink check below is there to
    // catch stale ones.
    TextLayout l = Lay(U8(many), s);
    EXPECT_GT(Atlas().Width(), GlyphAtlas::START_SIZE);
    EXPECT_GT(Atlas().Generation(), generation);
    EXPECT_EQ(l.atlasGeneration, Atlas().Generation());
    EXPECT_EQ(l.glyphs.size(), many.size());
    for (const TextQuad& q : l.glyphs)
        ExpectInkUnder(q);
}

TEST_F(FontAtlasTest, ArabicIsDrawnJoinedFromRightToLeft) {
    TextSettings s;
    s.pixelSize = 48;
    TextLayout word = Lay(U8(U"\u0643\u062A\u0628"), s);  // kaf teh beh: every letter joins the next
    TextLayout apart = Lay(U8(U"\u0643 \u062A \u0628"), s);
    int left = 0, right = 0;
    EXPECT_EQ(GapColumns(Draw(word), left, right), 0) << "one connected stroke from end to end";
    const TextQuad* kaf = Of(word, 0);
    ASSERT_NE(kaf, nullptr);
    EXPECT_GE(right, static_cast<int>(kaf->bottomLeft.x)) << "the first letter ends the word on the right";
    // The letters take two bytes each, so beh starts at byte 4. The 8 lets its right edge run a
    // little way past kaf's left edge, as overlapping strokes may.
    EXPECT_GT(kaf->bottomLeft.x, Of(word, 4)->topRight.x - 8) << "beh, the last letter, lies left of kaf";
    int l2 = 0, r2 = 0;
    EXPECT_GT(GapColumns(Draw(apart), l2, r2), 0) << "letters set apart leave blank columns";
}

}  // namespace
}  // namespace texttest
