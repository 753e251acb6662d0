// Arabic through the GL renderer: a text label in logical order comes out joined and from right to left.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/text_glyph_source.h"
#include "engine/render/text_label.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

using engine::Color32;

class ArabicScreenshotTest : public enginetest::GLFixture {
protected:
    struct Segment {
        int left, right;
        int Width() const { return right - left + 1; }
    };
    /// Runs of screen columns holding the green label's ink (on a black screen), left to right.
    static std::vector<Segment> InkSegments(const engine::Image& image) {
        std::vector<Segment> segments;
        for (int x = 0; x < image.width; ++x) {
            bool inked = false;
            for (int y = 0; y < image.height && !inked; ++y) {
                Color32 c = image.GetPixel(x, y);
                inked = c.g >= 128 && c.r <= 80;
            }
            if (!inked) continue;
            if (!segments.empty() && segments.back().right == x - 1) {
                segments.back().right = x;
            } else {
                segments.push_back({x, x});
            }
        }
        return segments;
    }
    engine::Image DrawLabel(const std::string& text) {
        label->text = text;
        return Draw();
    }
    void SetUp() override {
        GLFixture::SetUp();
        if (IsSkipped()) return;
        engine::TextGlyphSource::Install();
        camera = MakeCamera("Main Camera", {0, 0, -10}, 1.6f);
        camera->backgroundColor = {0, 0, 0, 1};
        label = Make("Label")->AddComponent<engine::TextLabel>();
        label->fontSize = 36;
        label->color = engine::Color::Green();
    }
    void TearDown() override {
        engine::GlyphSource::Set(nullptr);
        GLFixture::TearDown();
    }

    engine::Camera* camera = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(ArabicScreenshotTest, WordIsJoinedAndReadsFromTheRight) {
    // kaf, teh, beh and a full stop, in logical order. Read from the right, the stop ends the sentence at
    // the left end; the letters join into one stroke.
    std::vector<Segment> sentence = InkSegments(DrawLabel("\u0643\u062A\u0628."));
    ASSERT_EQ(sentence.size(), 2u) << "a full stop and one joined word";
    EXPECT_LT(sentence[0].Width(), 10) << "the full stop comes first from the left";
    EXPECT_GT(sentence[1].Width(), 30) << "the word follows it";

    std::vector<Segment> apart = InkSegments(DrawLabel("\u0643 \u062A \u0628"));
    EXPECT_GE(apart.size(), 3u) << "letters set apart by spaces stand alone";
}

}  // namespace
