// Text labels: wrapping, alignment, preferred sizes, inline sprite icons and the player's text size.
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/content_size_fitter.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::Vector2;

class TextTest : public UiFixture {
protected:
    engine::Text* Label(const std::string& s, Vector2 size) {
        auto* t =
            Widget("Label", nullptr, {0, 0}, {100, 100}, size)->GetGameObject().AddComponent<engine::Text>();
        t->text = s;
        t->fontSize = 40;
        canvas->Layout();
        return t;
    }
    /// The horizontal extent of the glyph quads (canvas units).
    static std::pair<float, float> Extent(const std::vector<engine::UiQuad>& quads) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& q : quads) {
            lo = std::min(lo, q.corners[0].position.x);
            hi = std::max(hi, q.corners[2].position.x);
        }
        return {lo, hi};
    }
};

TEST_F(TextTest, WrapsInsideItsRectangleAndAligns) {
    engine::Text* label = Label("a label long enough to need several lines", {300, 400});
    EXPECT_GE(label->LineCount(), 3);
    std::vector<engine::UiQuad> quads;
    label->BuildQuads(quads);
    ASSERT_FALSE(quads.empty());
    auto [lo, hi] = Extent(quads);
    EXPECT_GE(lo, 100);
    EXPECT_LE(hi, 400 + 0.5f);
    EXPECT_LT(lo, 110);  // left aligned: starts at the left edge
    float top = -1e9f;
    for (const auto& q : quads)
        top = std::max(top, q.corners[1].position.y);
    EXPECT_LE(top, 500 + 0.5f);
    EXPECT_GT(top, 500 - 40);  // top aligned
    EXPECT_EQ(quads[0].texture, engine::Text::GLYPH_ATLAS);

    label->wrap = false;
    EXPECT_EQ(label->LineCount(), 1);
    label->text = "one\ntwo";
    EXPECT_EQ(label->LineCount(), 2);

    label->text = "mid";
    label->horizontalAlign = engine::HorizontalAlign::CENTER;
    quads.clear();
    label->BuildQuads(quads);
    auto [clo, chi] = Extent(quads);
    EXPECT_NEAR((clo + chi) / 2, 250, 3);  // centred in 100..400
    label->horizontalAlign = engine::HorizontalAlign::RIGHT;
    quads.clear();
    label->BuildQuads(quads);
    EXPECT_NEAR(Extent(quads).second, 400, 4);
}

TEST_F(TextTest, SpriteTagBecomesAnInlineIconOfTheFontSize) {
    engine::UiSprites::Register("Sprites/icons/0", {"Textures/coin", engine::Rect(0, 0, 1, 1), {64, 32}, {}});
    engine::Text* label = Label("Pay 5 <sprite=0> now", {600, 100});
    std::vector<engine::UiQuad> quads;
    label->BuildQuads(quads);
    auto icon =
        std::find_if(quads.begin(), quads.end(), [](const auto& q) { return q.texture == "Textures/coin"; });
    ASSERT_NE(icon, quads.end());
    const Vector2 size = icon->corners[2].position - icon->corners[0].position;
    EXPECT_FLOAT_EQ(size.y, 40);  // one em tall
    EXPECT_FLOAT_EQ(size.x, 80);  // the sprite's 2:1 aspect
    // It sits between the glyphs of "5" and "now".
    const auto glyphs = std::count_if(quads.begin(), quads.end(),
                                      [](const auto& q) { return q.texture == engine::Text::GLYPH_ATLAS; });
    EXPECT_EQ(glyphs, 7);  // P a y 5 n o w: the tag leaves no glyph of its own
    float beforeIcon = 0;
    for (const auto& q : quads) {
        if (q.texture == engine::Text::GLYPH_ATLAS && q.corners[0].position.x < icon->corners[0].position.x)
            ++beforeIcon;
    }
    EXPECT_EQ(beforeIcon, 4);

    const auto rich = engine::Text::ParseRich("a<sprite=12>b<sprite=x>c<sprite=3");
    ASSERT_EQ(rich.icons.size(), 1u);
    EXPECT_EQ(rich.icons[0].second, 12);
    EXPECT_EQ(rich.plain,
              "a\xEF\xBF\xBC"
              "b<sprite=x>c<sprite=3");
}

TEST_F(TextTest, ContentSizeFitterTakesTheTextsHeight) {
    engine::Text* label = Label("short", {300, 10});
    label->GetGameObject().AddComponent<engine::ContentSizeFitter>();
    canvas->Layout();
    const float oneLine = label->Rect()->Size().y;
    EXPECT_GT(oneLine, 30);
    label->text = "a much longer text that wraps onto more lines than one";
    canvas->Layout();
    EXPECT_GT(label->Rect()->Size().y, oneLine * 2);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

class TextSizeTest : public TextTest {
protected:
    void TearDown() override {
        engine::Text::SetSizeScale(1);
        TextTest::TearDown();
    }
    /// The box (canvas units) around what `label` draws.
    static engine::Rect Drawn(const engine::Text& label) {
        std::vector<engine::UiQuad> quads;
        label.BuildQuads(quads);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& q : quads) {
            for (const auto& c : q.corners) {
                x0 = std::min(x0, c.position.x), y0 = std::min(y0, c.position.y);
                x1 = std::max(x1, c.position.x), y1 = std::max(y1, c.position.y);
            }
        }
        return engine::Rect::MinMaxRect(x0, y0, x1, y1);
    }
};

TEST_F(TextSizeTest, LargerTextGrowsWhereItFitsAndShrinksBackWhereItWouldSpill) {
    engine::Text* roomy = Label("Play", {600, 200});
    engine::GameObject* pillObject = Make("Pill", canvasObject);
    auto* pillRect = pillObject->AddComponent<engine::RectTransform>();
    pillRect->SetAnchor({0, 0});
    pillRect->pivot = {0, 0};
    pillRect->anchoredPosition = {100, 400};
    pillRect->sizeDelta = {150, 60};
    pillObject->AddComponent<engine::UiImage>();
    auto* tightRect = Widget("Tight", pillObject, {0, 0}, {0, 0}, {300, 60});  // wider than the pill under it
    auto* tight = tightRect->GetGameObject().AddComponent<engine::Text>();
    tight->text = "Largest";
    tight->fontSize = 40;
    tight->wrap = false;
    canvas->Layout();

    EXPECT_EQ(roomy->EffectiveFontSize(), 40);  // the authored size, untouched
    const float authoredWidth = Drawn(*roomy).width;
    engine::Text::SetSizeScale(1.4f);
    canvas->Layout();
    EXPECT_FLOAT_EQ(roomy->EffectiveFontSize(), 56);
    EXPECT_GT(Drawn(*roomy).width, authoredWidth * 1.3f);

    // The tight label's own box has room, the pill under it has not: it shrinks until it stays on the pill.
    EXPECT_LT(tight->EffectiveFontSize(), 56);
    EXPECT_GE(tight->EffectiveFontSize(), 40 * engine::Text::MIN_FIT - 1e-3f);
    const engine::Rect drawn = Drawn(*tight), pill = pillRect->CanvasRect();
    EXPECT_GE(drawn.x, pill.x - 0.5f);
    EXPECT_LE(drawn.XMax(), pill.XMax() + 0.5f);

    engine::Text::SetSizeScale(1);
    EXPECT_EQ(tight->EffectiveFontSize(), 40);
}

}  // namespace
}  // namespace uitest
