// LayoutText: paragraphs shaped, broken into lines, put in visual order, aligned in the box and rasterised.
#include "engine/text/text_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/text/internal/font_face.h"
#include "engine/text/internal/line_breaker.h"
#include "engine/text/internal/text_shaper.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {
/// A glyph placed on its line: x from the line's left end, before alignment.
struct Placed {
    int face;
    uint32_t glyph;
    float x;
    Vector2 offset;
    uint32_t charIndex;  // in the whole text
};

struct VisualLine {
    std::vector<Placed> glyphs;
    float width = 0;
};

struct Piece {
    const ShapedRun* run;
    size_t start, end;
};

/// Unicode's rule L2: from the highest level down to the lowest odd one, reverse every stretch of pieces at
/// that level or above.
void ReorderPieces(std::vector<Piece>& pieces) {
    int highest = 0, lowestOdd = INT_MAX;
    for (const Piece& p : pieces) {
        highest = std::max(highest, p.run->level);
        if (p.run->level % 2) lowestOdd = std::min(lowestOdd, p.run->level);
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < pieces.size();) {
            if (pieces[i].run->level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < pieces.size() && pieces[j].run->level >= level)
                ++j;
            std::reverse(pieces.begin() + static_cast<ptrdiff_t>(i),
                         pieces.begin() + static_cast<ptrdiff_t>(j));
            i = j;
        }
    }
}

VisualLine ArrangeLine(const ShapedParagraph& p, const LineRange& line, uint32_t paragraphStart) {
    std::vector<Piece> pieces;
    for (const ShapedRun& run : p.runs) {
        size_t s = std::max(run.start, line.start), e = std::min(run.end, line.contentEnd);
        if (s < e) pieces.push_back({&run, s, e});
    }
    ReorderPieces(pieces);
    VisualLine out;
    for (const Piece& piece : pieces) {
        for (const ShapedGlyph& g : piece.run->glyphs) {
            if (g.charIndex < piece.start || g.charIndex >= piece.end) continue;
            out.glyphs.push_back(
                {piece.run->face, g.glyph, out.width, g.offset, paragraphStart + g.charIndex});
            out.width += g.advance;
        }
    }
    return out;
}

std::vector<VisualLine> ArrangeText(Font& font, const std::u32string& text, int pixelSize,
                                    const TextSettings& settings) {
    std::vector<VisualLine> lines;
    if (text.empty()) return lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find(U'\n', start), text.size());
        size_t contentEnd = end > start && text[end - 1] == U'\r' ? end - 1 : end;
        ShapedParagraph p =
            ShapeParagraph(font, text.substr(start, contentEnd - start), pixelSize, settings.direction);
        for (const LineRange& range : BreakLines(p, settings.maxWidth))
            lines.push_back(ArrangeLine(p, range, static_cast<uint32_t>(start)));
        start = end + 1;
    }
    return lines;
}

float AlignX(HorizontalAlign align, float boxWidth, float lineWidth) {
    switch (align) {
        case HorizontalAlign::LEFT:
            return 0;
        case HorizontalAlign::CENTER:
            return (boxWidth - lineWidth) / 2;
        case HorizontalAlign::RIGHT:
            return boxWidth - lineWidth;
    }
    return 0;
}

float TopOfText(VerticalAlign align, float boxHeight, float textHeight) {
    switch (align) {
        case VerticalAlign::TOP:
            return boxHeight;
        case VerticalAlign::MIDDLE:
            return (boxHeight + textHeight) / 2;
        case VerticalAlign::BOTTOM:
            return textHeight;
    }
    return boxHeight;
}

TextQuad MakeQuad(const AtlasGlyph& ag, const GlyphAtlas& atlas, float penX, float baseline) {
    TextQuad q;
    float left = std::round(penX) + static_cast<float>(ag.left);
    float top = std::round(baseline) + static_cast<float>(ag.top);
    q.bottomLeft = {left, top - static_cast<float>(ag.height)};
    q.topRight = {left + static_cast<float>(ag.width), top};
    auto w = static_cast<float>(atlas.Width()), h = static_cast<float>(atlas.Height());
    q.uvBottomLeft = {static_cast<float>(ag.x) / w, static_cast<float>(ag.y + ag.height) / h};
    q.uvTopRight = {static_cast<float>(ag.x + ag.width) / w, static_cast<float>(ag.y) / h};
    return q;
}

/// Layouts of recent (font, text, settings), so a label laid out every frame is shaped once. Emptied when
/// the atlas generation changes (the UVs moved) and when it grows past its size.
class LayoutCache {
public:
    static constexpr size_t MAX_ENTRIES = 512;

    static std::string Key(const Font& font, std::string_view text, const TextSettings& s) {
        struct Packed {
            uint64_t font, faces;
            float pixelSize, maxWidth, boxX, boxY, lineSpacing;
            int horizontal, vertical, direction;
        } packed{font.Id(),
                 font.FaceCount(),
                 s.pixelSize,
                 s.maxWidth,
                 s.boxSize.x,
                 s.boxSize.y,
                 s.lineSpacing,
                 static_cast<int>(s.horizontal),
                 static_cast<int>(s.vertical),
                 static_cast<int>(s.direction)};
        std::string key(reinterpret_cast<const char*>(&packed), sizeof packed);
        key.append(text);
        return key;
    }
    const TextLayout* Find(const std::string& key) {
        if (generation != FontLibrary::Atlas().Generation()) return nullptr;
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
    void Store(std::string key, const TextLayout& layout) {
        if (generation != layout.atlasGeneration || entries.size() >= MAX_ENTRIES) {
            entries.clear();
            generation = layout.atlasGeneration;
        }
        entries.emplace(std::move(key), layout);
    }

private:
    std::unordered_map<std::string, TextLayout> entries;
    uint64_t generation = 0;
};

LayoutCache& TheCache() {
    static LayoutCache cache;
    return cache;
}

/// One pass of the layout; quads only when `draw`. The atlas may grow or clear while glyphs are added,
/// which the caller detects through the generation.
TextLayout Build(Font& font, std::string_view utf8, const TextSettings& settings, bool draw) {
    TextLayout out;
    GlyphAtlas& atlas = FontLibrary::Atlas();
    out.atlasGeneration = atlas.Generation();
    if (!font.Valid()) return out;
    int pixelSize = std::clamp(static_cast<int>(std::lround(settings.pixelSize)), 1, 1024);
    std::vector<uint32_t> offsets;
    std::u32string text = Utf8::Decode(utf8, &offsets);
    std::vector<VisualLine> lines = ArrangeText(font, text, pixelSize, settings);

    FontFace::Metrics metrics = font.Face(0)->MetricsAt(pixelSize);
    float lineStep = metrics.lineHeight * settings.lineSpacing;
    for (const VisualLine& line : lines)
        out.textSize.x = std::max(out.textSize.x, line.width);
    out.textSize.y = lineStep * static_cast<float>(lines.size());
    out.lineCount = static_cast<int>(lines.size());
    float fitWidth = settings.maxWidth > 0 ? settings.maxWidth : out.textSize.x;
    out.size = {settings.boxSize.x > 0 ? settings.boxSize.x : fitWidth,
                settings.boxSize.y > 0 ? settings.boxSize.y : out.textSize.y};
    if (!draw) return out;

    float top = TopOfText(settings.vertical, out.size.y, out.textSize.y);
    // A spacing other than 1 changes the leading on both sides of each line, so the lines stay centred
    // in their steps and the block in its box.
    const float leading = (lineStep - metrics.lineHeight) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float baseline = top - leading - metrics.ascender - lineStep * static_cast<float>(i);
        float x = AlignX(settings.horizontal, out.size.x, lines[i].width);
        for (const Placed& g : lines[i].glyphs) {
            const AtlasGlyph& ag =
                font.Face(static_cast<size_t>(g.face))->Rasterise(pixelSize, g.glyph, atlas);
            if (ag.width == 0 || ag.height == 0) continue;
            TextQuad q = MakeQuad(ag, atlas, x + g.x + g.offset.x, baseline + g.offset.y);
            q.cluster = g.charIndex < offsets.size() ? offsets[g.charIndex] : 0;
            q.line = static_cast<int>(i);
            q.face = g.face;
            out.glyphs.push_back(q);
        }
    }
    return out;
}
}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, const TextSettings& settings) {
    std::string key = LayoutCache::Key(font, utf8, settings);
    if (const TextLayout* cached = TheCache().Find(key)) return *cached;
    TextLayout layout = Build(font, utf8, settings, true);
    // A resize or clear of the atlas part-way moved the glyphs placed before it; the second pass finds them
    // all in the atlas already.
    if (layout.atlasGeneration != FontLibrary::Atlas().Generation())
        layout = Build(font, utf8, settings, true);
    TheCache().Store(std::move(key), layout);
    return layout;
}

Vector2 MeasureText(Font& font, std::string_view utf8, const TextSettings& settings) {
    if (const TextLayout* cached = TheCache().Find(LayoutCache::Key(font, utf8, settings)))
        return cached->textSize;
    return Build(font, utf8, settings, false).textSize;
}

}  // namespace engine
