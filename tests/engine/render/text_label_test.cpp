// Text labels drawn through engine/text: ink where the alignment puts it, and the label's colour.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/text_glyph_source.h"
#include "engine/render/text_label.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

using engine::Color32;

// Draws one green label on black and reads the screen back, to check on which side of the
// projected anchor the ink lies. The test installs the glyph source first, projects the world
// origin to get the anchor column and text row, then draws again after each change of alignment
// and hands the image to InkColumns. The glyph source is global, so the test clears it after the
// last image.
class TextLabelTest : public enginetest::GLFixture {
protected:
    /// Columns of the screen row through the label's middle that hold ink of the label's colour (green).
    static std::vector<int> InkColumns(const engine::Image& image, int row) {
        std::vector<int> columns;
        for (int x = 0; x < image.width; ++x) {
            for (int dy = -6; dy <= 6; ++dy) {
                Color32 c = image.GetPixel(x, row + dy);
                if (c.g > 160 && c.r < 80) {
                    columns.push_back(x);
                    // One hit is enough: stopping here lists a column once, so the result rises
                    // from left to right and front() and back() are the outermost inked columns.
                    break;
                }
            }
        }
        return columns;
    }
};

TEST_F(TextLabelTest, AlignmentPlacesTheInkAroundTheAnchor) {
    engine::TextGlyphSource::Install();
    engine::Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 1.6f);
    cam->backgroundColor = {0, 0, 0, 1};
    auto* label = Make("Label")->AddComponent<engine::TextLabel>();
    label->text = "Hello";
    label->fontSize = 40;
    label->color = engine::Color::Green();
    int anchorX = static_cast<int>(cam->WorldToScreenPoint({0, 0, 0}).x);
    int row = static_cast<int>(cam->WorldToScreenPoint({0, 0, 0}).y);

    std::vector<int> centred = InkColumns(Draw(), row);
    ASSERT_FALSE(centred.empty());
    EXPECT_LT(centred.front(), anchorX - 10);
    EXPECT_GT(centred.back(), anchorX + 10);
    // Dividing by 2.0 keeps the half pixel: ink from column 61 to 100 has its middle at 80.5.
    EXPECT_NEAR((centred.front() + centred.back()) / 2.0, anchorX, 4.0);

    label->alignment = engine::TextAlignment::LEFT;
    std::vector<int> left = InkColumns(Draw(), row);
    ASSERT_FALSE(left.empty());
    EXPECT_GE(left.front(), anchorX - 1);

    label->alignment = engine::TextAlignment::RIGHT;
    std::vector<int> right = InkColumns(Draw(), row);
    ASSERT_FALSE(right.empty());
    EXPECT_LE(right.back(), anchorX + 1);
    engine::GlyphSource::Set(nullptr);
}

}  // namespace
