// Laying text out: shaped, wrapped and aligned glyph quads with atlas UVs, for text labels and widgets.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Font;

enum class HorizontalAlign { LEFT, CENTER, RIGHT };
enum class VerticalAlign { TOP, MIDDLE, BOTTOM };

/// How the characters of a string are ordered.
enum class TextDirection {
    /// Logical order; each line's direction comes from its first strong character (FriBiDi), runs are
    /// shaped in their own direction (Arabic joins) and shown in visual order.
    AUTO,
    LEFT_TO_RIGHT,
    RIGHT_TO_LEFT,
    /// Already in visual order (the output of Bidi::ToVisual): shaped and shown left to right as given.
    VISUAL
};

/// What to lay out and where. Sizes in pixels.
struct TextSettings {
    /// The em size; rasterised at this size rounded to whole pixels (1..1024).
    float pixelSize = 32;
    /// Lines wrap at this width; 0 or less: no wrapping (only '\n' breaks lines).
    float maxWidth = 0;
    /// The box the text is aligned in; a dimension of 0 or less takes the text's own extent (the wrap width
    /// for the width when there is one).
    Vector2 boxSize;
    /// A multiple of the font's line height.
    float lineSpacing = 1;
    HorizontalAlign horizontal = HorizontalAlign::LEFT;
    VerticalAlign vertical = VerticalAlign::TOP;
    TextDirection direction = TextDirection::AUTO;
};

/// One glyph to draw: a quad in layout pixels and its place in FontLibrary::Atlas().
struct TextQuad {
    /// Layout space: pixels, x right, y up, the box's bottom-left corner at (0, 0).
    Vector2 bottomLeft, topRight;
    /// Texture coordinates of the same corners; v is the atlas row / atlas height, so v grows downwards
    /// in the bitmap (upload Pixels() as-is and sample with these).
    Vector2 uvBottomLeft, uvTopRight;
    /// The byte offset in the source string of the character the glyph came from.
    uint32_t cluster = 0;
    int line = 0;
    /// Which face of the font drew it (its index in the fallback list).
    int face = 0;
};

/// The result of a layout. Glyphs with no ink (spaces) are left out. Main thread only (it reads the atlas).
struct TextLayout {
    std::vector<TextQuad> glyphs;
    int lineCount = 0;
    /// The box: boxSize, or the text's extent where boxSize is 0.
    Vector2 size;
    /// Width of the widest line and height of all lines, in pixels.
    Vector2 textSize;
    /// The glyphs' UVs are valid while FontLibrary::Atlas().Generation() equals this.
    uint64_t atlasGeneration = 0;
};

/// Lays `utf8` out in `font`. Malformed UTF-8 is drawn as U+FFFD; characters no face has are drawn with
/// the first face's missing-glyph box. An invalid font gives an empty layout. Rasterises new glyphs into
/// FontLibrary::Atlas(). Recent results are kept while the atlas generation holds, so laying the same text
/// out every frame costs a look-up.
TextLayout LayoutText(Font& font, std::string_view utf8, const TextSettings& settings);

/// The size of the laid-out text (TextLayout::textSize) without building quads for drawing.
Vector2 MeasureText(Font& font, std::string_view utf8, const TextSettings& settings);

}  // namespace engine
