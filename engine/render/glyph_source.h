// What 3D text labels need from the text engine: glyph quads laid out in pixels, on atlas textures.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace engine {

enum class TextAlignment { LEFT, CENTER, RIGHT };

/// One glyph to draw: where (pixels, y up, relative to the text's anchor) and which part of which atlas.
struct GlyphQuad {
    Rect position;
    /// Normalised texture coordinates, v from the bottom of the texture.
    Rect uv;
    /// RGBA atlas: white where a glyph is, its coverage in alpha. Owned by the source; alive this frame.
    const Texture2D* texture = nullptr;
};

/// The text engine's side of text labels, installed once with Set. Implementations shape, order (bidi)
/// and wrap the text. Main thread only.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    /// Lays out UTF-8 `text` (logical order; line breaks as "\n") in `font` (a font asset path, "" for the
    /// default) at `pixelSize`. The anchor (0, 0) is the alignment point across (left edge, centre or right
    /// edge) and the middle of the text's height. Lines are `lineSpacing` times the font's line height
    /// apart. Appends quads; false when nothing can be laid out (no font).
    virtual bool Layout(std::string_view text, std::string_view font, float pixelSize, float lineSpacing,
                        TextAlignment alignment, std::vector<GlyphQuad>& out) = 0;

    /// The installed source, or nullptr (labels then draw nothing).
    static GlyphSource* Current();
    /// Installs a source (replacing any); nullptr removes it.
    static void Set(std::shared_ptr<GlyphSource> source);
};

}  // namespace engine
