// Text labels for widgets: font, size, colour, alignment, wrapping, line breaks, RTL and inline sprite icons.
#pragma once

#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_source.h"

namespace engine {

/// Lays its text out (engine/text) in its rectangle: `fontSize` is the em size in canvas units, lines wrap
/// at the rectangle's width when `wrap` is on and always at "\n", and the block is aligned horizontally and
/// vertically in the rectangle. Right-to-left scripts are ordered and joined by the text layer. With
/// `richText`, "<sprite=N>" draws the sprite "<spriteSheet>/N" from UiSprites inline: one em tall, as wide as
/// the sprite's aspect makes it, centred where the tag stands in the line. Glyph quads use the texture
/// GLYPH_ATLAS (FontLibrary's atlas). Main thread only.
class Text : public Graphic, public LayoutSource {
public:
    /// The texture name glyph quads carry: an RGBA copy of FontLibrary's atlas (white, coverage in alpha),
    /// with v from its bottom row like every texture.
    static constexpr const char* GLYPH_ATLAS = "#glyph-atlas";
    /// The smallest fraction of its authored size a label shrinks to when enlarged text does not fit.
    static constexpr float MIN_FIT = 0.6f;

    template <typename B>
    static void Reflect(B& b);

    std::string text;
    std::string font = "Default";
    float fontSize = 32;
    HorizontalAlign horizontalAlign = HorizontalAlign::LEFT;
    VerticalAlign verticalAlign = VerticalAlign::TOP;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    TextDirection direction = TextDirection::AUTO;
    /// "left" is the start edge: a paragraph that reads right to left is then aligned right. Off keeps
    /// such text on the left.
    bool alignStartForRightToLeft = true;
    std::string spriteSheet = "Sprites/icons";

    void SetText(std::string value) { text = std::move(value); }
    /// The player's text size for every label: `fontSize` times `scale` (1 is the authored size). Above 1,
    /// a label that would then draw outside its rectangle, or off the widget drawn under it, shrinks until it
    /// fits (to MIN_FIT of its authored size at most), so larger text never spills over its neighbours. At 1
    /// labels are drawn exactly as authored. Main thread; labels relayout on their next layout.
    static void SetSizeScale(float scale);
    static float SizeScale();
    /// The em size this label lays out at in its rectangle: the scaled size, or less where that overflows.
    float EffectiveFontSize() const;
    /// The laid-out lines and their size for the current rectangle (canvas units).
    int LineCount() const;
    Vector2 TextSize() const;

    void BuildQuads(std::vector<UiQuad>& out) const override;
    Vector2 PreferredSize(float availableWidth) const override;

    /// The text with each "<sprite=N>" replaced by U+FFFC, and the tags' sprite numbers and byte offsets in
    /// the result. Malformed tags stay as text.
    struct Rich {
        std::string plain;
        std::vector<std::pair<uint32_t, int>> icons;  // (byte offset, sprite number)
    };
    static Rich ParseRich(const std::string& text);

private:
    TextSettings Settings(Vector2 box, std::string_view plain, float size) const;
    TextLayout Layout(const Rich& rich, Vector2 box) const;
    float FittedSize(const Rich& rich, Vector2 box) const;
    /// The part of the box (layout space) that also lies on the nearest widget drawn under the label.
    engine::Rect FitRegion(Vector2 box) const;

    // The last fit, kept while the text, the box and the scale stay the same.
    mutable std::string fitText;
    mutable Vector2 fitBox;
    mutable engine::Rect fitRegion;
    mutable float fitScale = 0;
    mutable float fitBase = 0;
    mutable float fitSize = 0;
};

template <typename B>
void Text::Reflect(B& b) {
    b.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Enum("horizontalAlign", &Text::horizontalAlign,
              {{"left", HorizontalAlign::LEFT},
               {"center", HorizontalAlign::CENTER},
               {"right", HorizontalAlign::RIGHT}})
        .Enum("verticalAlign", &Text::verticalAlign,
              {{"top", VerticalAlign::TOP},
               {"middle", VerticalAlign::MIDDLE},
               {"bottom", VerticalAlign::BOTTOM}})
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Enum("direction", &Text::direction,
              {{"auto", TextDirection::AUTO},
               {"leftToRight", TextDirection::LEFT_TO_RIGHT},
               {"rightToLeft", TextDirection::RIGHT_TO_LEFT},
               {"visual", TextDirection::VISUAL}})
        .Field("alignStartForRightToLeft", &Text::alignStartForRightToLeft)
        .Field("spriteSheet", &Text::spriteSheet)
        .Method("SetText", &Text::SetText);
}

}  // namespace engine
