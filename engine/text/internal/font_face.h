// Internal to engine/text: one font file opened with FreeType, sized and shaped with HarfBuzz, rasterised on
// demand.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <map>
#include <memory>
#include <string>

#include "engine/text/glyph_atlas.h"

namespace engine {

/// The process's FreeType library; faces keep it alive.
class FreeTypeLibrary {
public:
    /// The shared library, created on first use; nullptr (logged) when FreeType fails to start.
    static std::shared_ptr<FreeTypeLibrary> Get();
    ~FreeTypeLibrary();
    FT_Library handle = nullptr;
};

/// One face of a font file (a .ttc holds several, chosen by `index`). Owned by its Font; main thread only.
class FontFace {
public:
    /// Vertical metrics at one pixel size, in pixels (y up: the descender is negative).
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0;
    };

    /// Opens a face; nullptr (logged as a warning) when the file is missing or not a font.
    static std::unique_ptr<FontFace> Open(const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path; }
    /// The face's index in its file (a .ttc collection holds several).
    int Index() const { return index; }
    bool HasGlyph(char32_t codePoint) const;
    /// The HarfBuzz font at a pixel size (created on first use), or nullptr when the size cannot be set.
    hb_font_t* ShapingFont(int pixelSize);
    Metrics MetricsAt(int pixelSize);
    /// The glyph's place in the atlas, rasterising it on first use. A glyph that fails to render is stored
    /// with no ink.
    const AtlasGlyph& Rasterise(int pixelSize, uint32_t glyphIndex, GlyphAtlas& atlas);

private:
    struct Sized {
        FT_Face face = nullptr;
        hb_font_t* font = nullptr;
        uint64_t lastUse = 0;
    };
    /// Sizes kept open at once; each holds an open file, so a font tweened through many sizes must not
    /// keep them all.
    static constexpr size_t MAX_OPEN_SIZES = 8;
    FontFace() = default;
    Sized* AtSize(int pixelSize);
    void CloseLeastRecentSize();
    static void Close(Sized& sized);

    std::shared_ptr<FreeTypeLibrary> library;
    std::string path;
    int index = 0;
    int id = 0;  // distinguishes faces in atlas keys
    FT_Face base = nullptr;
    std::map<int, Sized> sizes;
    uint64_t useCounter = 0;
};

}  // namespace engine
