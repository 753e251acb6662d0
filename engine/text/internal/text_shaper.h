// Internal to engine/text: one paragraph split into runs (direction, face, script) and shaped with HarfBuzz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/text/text_layout.h"

namespace engine {

class Font;

struct ShapedGlyph {
    uint32_t glyph = 0;      // glyph index in its face
    uint32_t charIndex = 0;  // the first code point (in the paragraph) of the glyph's cluster
    float advance = 0;       // pixels
    Vector2 offset;          // pixels, y up
};

/// Consecutive code points [start, end) with one embedding level, face and script. Glyphs are in the
/// run's visual order (reversed for right-to-left runs, as HarfBuzz gives them).
struct ShapedRun {
    size_t start = 0, end = 0;
    int level = 0;
    int face = 0;
    std::vector<ShapedGlyph> glyphs;
};

struct ShapedParagraph {
    std::u32string text;
    std::vector<ShapedRun> runs;  // in logical order
    /// Per code point: the advance of the glyphs of the cluster it starts (0 inside a cluster).
    std::vector<float> advances;
    /// Per code point: true where a cluster starts, so a line may be broken before it.
    std::vector<bool> clusterStart;
};

/// Shapes one paragraph (no '\n' inside) at a pixel size. Never fails: with no usable face the runs are
/// empty and every advance is 0.
ShapedParagraph ShapeParagraph(Font& font, std::u32string text, int pixelSize, TextDirection direction);

}  // namespace engine
