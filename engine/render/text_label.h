// 3D text labels: a string in a font, size, colour and alignment, placed in the scene and sorted like
// sprites.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/glyph_source.h"
#include "engine/render/renderable.h"

namespace engine {

/// Draws text in the object's xy plane (facing -z) through the installed GlyphSource.
class TextLabel : public Renderable {
public:
    /// Data files: "text", "font", "fontSize", "pixelsPerUnit", "lineSpacing", "color", "alignment",
    /// "sortingLayer", "order".
    template <typename B>
    static void Reflect(B& b);

    std::string text;
    /// A font asset path; "" for the text engine's default with its fallbacks.
    std::string font;
    /// Glyph size in pixels; world size is pixels / pixelsPerUnit.
    float fontSize = 48.0f;
    float pixelsPerUnit = 100.0f;
    /// A multiple of the font's line height between lines.
    float lineSpacing = 1.0f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::CENTER;

    RenderKind Kind() const override { return RenderKind::TEXT; }
    /// Lays the text out now into `out` (cleared first), in pixels relative to the anchor. Laid out per
    /// frame rather than cached: a growing atlas may move glyphs. False without a glyph source or font.
    bool Layout(std::vector<GlyphQuad>& out) const;
};

}  // namespace engine
