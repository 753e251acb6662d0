// Measuring, wrapping, line breaks, alignment, right-to-left runs and bad input in LayoutText.
#include <gtest/gtest.h>

#include "engine/text/bidi.h"
#include "tests/engine/text/text_fixture.h"

namespace texttest {
namespace {

using engine::HorizontalAlign;
using engine::TextDirection;
using engine::VerticalAlign;

class TextLayoutTest : public TextFixture {};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    TextSettings s;
    float twoWords = engine::MeasureText(*font, "one two", s).x;
    float threeWords = engine::MeasureText(*font, "one two three", s).x;
    ASSERT_GT(threeWords, twoWords);
    s.maxWidth = (twoWords + threeWords) / 2;
    TextLayout l = Lay("one two three", s);
    EXPECT_EQ(l.lineCount, 2);
    EXPECT_FLOAT_EQ(l.textSize.x, twoWords) << "the space before the break takes no width";
    EXPECT_FLOAT_EQ(l.size.x, s.maxWidth);
    ASSERT_NE(Of(l, 6), nullptr);
    ASSERT_NE(Of(l, 8), nullptr);
    EXPECT_EQ(Of(l, 6)->line, 0);  // "o" of "two"
    EXPECT_EQ(Of(l, 8)->line, 1);  // "t" of "three"
    TextLayout alone = Lay("three", s);
    EXPECT_FLOAT_EQ(Of(l, 8)->bottomLeft.x, alone.glyphs[0].bottomLeft.x)
        << "the second line starts at the left";
    EXPECT_GT(Of(l, 0)->bottomLeft.y, Of(l, 8)->bottomLeft.y) << "the second line is below";
}

TEST_F(TextLayoutTest, WordsWiderThanTheLineBreakBetweenLetters) {
    TextSettings s;
    s.maxWidth = engine::MeasureText(*font, "abcd", s).x;
    TextLayout l = Lay("abcdefghijklmnopq", s);
    EXPECT_GE(l.lineCount, 4);
    EXPECT_LE(l.textSize.x, s.maxWidth);
    s.maxWidth = 1;  // narrower than any letter: one letter a line, never an empty line
    EXPECT_EQ(Lay("abc", s).lineCount, 3);
}

TEST_F(TextLayoutTest, LineBreaksAndEmptyText) {
    TextSettings s;
    TextLayout l = Lay("a\n\nb\r\nc", s);
    EXPECT_EQ(l.lineCount, 4);
    ASSERT_NE(Of(l, 3), nullptr);
    EXPECT_EQ(Of(l, 3)->line, 2);
    float lineHeight = l.textSize.y / 4;
    EXPECT_GT(lineHeight, s.pixelSize);
    EXPECT_NEAR(Of(l, 0)->bottomLeft.y - Of(l, 3)->bottomLeft.y, 2 * lineHeight, 1.01f);
    TextLayout empty = Lay("", s);
    EXPECT_EQ(empty.lineCount, 0);
    EXPECT_TRUE(empty.glyphs.empty());
    EXPECT_EQ(empty.textSize, Vector2(0, 0));
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    TextSettings s;
    s.boxSize = {400, 200};
    TextLayout reference = Lay("Hi", s);  // left, top
    const float width = reference.textSize.x, height = reference.textSize.y;
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float dx, dy;
    };
    const Case cases[] = {
        {HorizontalAlign::CENTER, VerticalAlign::TOP, (400 - width) / 2, 0},
        {HorizontalAlign::RIGHT, VerticalAlign::TOP, 400 - width, 0},
        {HorizontalAlign::LEFT, VerticalAlign::MIDDLE, 0, -(200 - height) / 2},
        {HorizontalAlign::LEFT, VerticalAlign::BOTTOM, 0, -(200 - height)},
        {HorizontalAlign::RIGHT, VerticalAlign::BOTTOM, 400 - width, -(200 - height)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        s.horizontal = c.h;
        s.vertical = c.v;
        TextLayout l = Lay("Hi", s);
        EXPECT_EQ(l.size, Vector2(400, 200));
        EXPECT_NEAR(MinX(l) - MinX(reference), c.dx, 1.01f);
        EXPECT_NEAR(MinY(l) - MinY(reference), c.dy, 1.01f);
    }
    EXPECT_LE(MinY(reference), 200);
    EXPECT_GT(MinY(reference), 200 - height) << "the top line hangs from the top of the box";
}

TEST_F(TextLayoutTest, RightToLeftRunsReadFromTheRight) {
    // kaf teh beh, logical order: the first letter is drawn rightmost.
    const std::string word = U8(U"\u0643\u062A\u0628");
    TextLayout l = Lay(word);
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_GT(Of(l, 0)->bottomLeft.x, Of(l, 2)->bottomLeft.x);
    EXPECT_GT(Of(l, 2)->bottomLeft.x, Of(l, 4)->bottomLeft.x);

    // In a left-to-right paragraph the Arabic word follows the Latin one, still reversed inside.
    TextLayout mixed = Lay("ab " + word);
    EXPECT_LT(Of(mixed, 1)->bottomLeft.x, Of(mixed, 7)->bottomLeft.x);
    EXPECT_GT(Of(mixed, 3)->bottomLeft.x, Of(mixed, 7)->bottomLeft.x);

    // In a right-to-left paragraph a Latin word is placed to the left of the Arabic before it, and still
    // reads left to right.
    TextLayout rtl = Lay(word + " abc");
    EXPECT_LT(Of(rtl, 9)->bottomLeft.x, Of(rtl, 4)->bottomLeft.x);
    EXPECT_LT(Of(rtl, 7)->bottomLeft.x, Of(rtl, 9)->bottomLeft.x);

    // The same word already turned visual by Bidi::ToVisual is drawn as given, and looks the same.
    TextSettings visual;
    visual.direction = TextDirection::VISUAL;
    TextLayout fromVisual = Lay(engine::Bidi::ToVisual(word), visual);
    ASSERT_EQ(fromVisual.glyphs.size(), 3u);
    // Logical glyphs come out right to left; sort both by x to compare the pictures.
    auto byX = [](const TextQuad& a, const TextQuad& b) { return a.bottomLeft.x < b.bottomLeft.x; };
    std::sort(l.glyphs.begin(), l.glyphs.end(), byX);
    std::sort(fromVisual.glyphs.begin(), fromVisual.glyphs.end(), byX);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(l.glyphs[i].bottomLeft, fromVisual.glyphs[i].bottomLeft);
        EXPECT_EQ(l.glyphs[i].topRight, fromVisual.glyphs[i].topRight);
    }
}

TEST_F(TextLayoutTest, MalformedTextAndMissingFontsDoNotFail) {
    TextLayout l =
        Lay("a\xFF\xFE"
            "b");
    EXPECT_EQ(l.lineCount, 1);
    EXPECT_EQ(l.glyphs.size(), 3u) << "a, one replacement mark, b";

    engine::Font missing("Missing");
    EXPECT_FALSE(missing.AddFace("/nonexistent/font.ttf"));
    EXPECT_FALSE(missing.Valid());
    TextLayout none = engine::LayoutText(missing, "text", {});
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_EQ(none.lineCount, 0);

    std::string error;
    EXPECT_FALSE(engine::FontLibrary::Load(R"({"fonts": {"X": [42]}})", &error));
    EXPECT_NE(error.find("/fonts/X/0"), std::string::npos) << error;
    // 2^32 would be collection index 0 if it were cast to an int.
    EXPECT_FALSE(
        engine::FontLibrary::Load(R"({"fonts": {"X": [{"file": "a.ttc", "index": 4294967296}]}})", &error));
    EXPECT_NE(error.find("/fonts/X/0"), std::string::npos) << error;
    EXPECT_EQ(engine::FontLibrary::Get("NoSuchFont"), font) << "unknown names give the default font";
}

}  // namespace
}  // namespace texttest
