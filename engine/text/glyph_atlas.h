// The glyph atlas: one alpha bitmap holding every rasterised glyph, for the renderer to upload as a texture.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// Where a glyph's bitmap sits in the atlas, in pixels, and how it hangs from the pen position.
struct AtlasGlyph {
    int x = 0, y = 0;           // top-left pixel in the atlas (row 0 is the first row of Pixels())
    int width = 0, height = 0;  // 0 for glyphs with no ink (spaces)
    int left = 0, top = 0;      // bitmap offset from the pen: right, and up from the baseline
};

/// An 8-bit coverage bitmap (one byte per pixel, rows top to bottom, no padding between rows) packed in
/// shelves. Starts at 1024 × 1024 and grows to 2048 × 2048 and 4096 × 4096 when full; when even that is full
/// it is cleared and filled again. Owned by FontLibrary; main thread only.
///
/// For the renderer: upload Pixels() as a one-channel texture (GL_R8, unpack alignment 1) whenever
/// Version() differs from the version last uploaded. Layouts made before the last change of Generation()
/// point at places that no longer hold their glyphs: lay them out again.
class GlyphAtlas {
public:
    static constexpr int START_SIZE = 1024;
    static constexpr int MAX_SIZE = 4096;

    GlyphAtlas();

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    /// Grows by one whenever pixels change (a glyph added, a resize, a clear).
    uint64_t Version() const { return version; }
    /// Grows whenever glyphs move or vanish (a resize changes every UV, a clear drops every glyph).
    uint64_t Generation() const { return generation; }

    /// The glyph stored under `key`, or nullptr.
    const AtlasGlyph* Find(uint64_t key) const;
    /// Copies a coverage bitmap (`pitch` bytes per row) in under `key` and returns where it went. A bitmap
    /// larger than the largest atlas is stored with no ink (and logged) rather than failing the text.
    const AtlasGlyph& Add(uint64_t key, const uint8_t* bitmap, int width, int height, int pitch, int left,
                          int top);
    /// Drops every glyph; for tests and for fonts being reloaded.
    void Clear();

private:
    bool Place(int w, int h, int& x, int& y);
    void Grow();

    int width = START_SIZE, height = START_SIZE;
    std::vector<uint8_t> pixels;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    uint64_t version = 1;
    uint64_t generation = 1;
};

}  // namespace engine
