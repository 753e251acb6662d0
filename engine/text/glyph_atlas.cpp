// Shelf packing of glyph bitmaps into the atlas, growing it and clearing it when full.
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
/// Blank pixels around each glyph, so filtering never picks up a neighbour.
constexpr int PADDING = 1;
}  // namespace

// Width and height are declared before the pixels, so their starting values are already set when
// the buffer is sized.
GlyphAtlas::GlyphAtlas() : pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

const AtlasGlyph* GlyphAtlas::Find(uint64_t key) const {
    auto it = glyphs.find(key);
    return it == glyphs.end() ? nullptr : &it->second;
}

// Reserves a spot on the current shelf, or starts a new shelf when the row is full. Padding goes
// left of and above the glyph, and the next glyph's padding closes the other side: a first glyph
// of 10x12 lands at (1, 1), and the next on that shelf at x = 12, leaving column 11 blank. On
// false, x and y are untouched, but the shelf may already have been closed.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (shelfX + w + PADDING > width) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h + PADDING > height || w + PADDING > width) return false;
    x = shelfX + PADDING;
    y = shelfY + PADDING;
    shelfX += w + PADDING;
    shelfHeight = std::max(shelfHeight, h + PADDING);
    return true;
}

void GlyphAtlas::Grow() {
    int grown = width * 2;
    std::vector<uint8_t> larger(static_cast<size_t>(grown) * static_cast<size_t>(grown), 0);
    // Copied row by row because the row length changes. The old width is still needed here, so the
    // members are updated afterwards.
    for (int row = 0; row < height; ++row) {
        std::memcpy(&larger[static_cast<size_t>(row) * static_cast<size_t>(grown)],
                    &pixels[static_cast<size_t>(row) * static_cast<size_t>(width)],
                    static_cast<size_t>(width));
    }
    // Existing glyphs keep their pixels; the shelves continue below them across the full new width.
    shelfY += shelfHeight;
    shelfX = 0;
    shelfHeight = 0;
    pixels.swap(larger);
    width = height = grown;
    // Pixel positions stay the same but texture coordinates do not: x = 512 was 0.5 of a width of
    // 1024 and is 0.25 of 2048.
    ++generation;
    ++version;
}

// Goes back to the starting size, and references returned by Find and Add become invalid.
void GlyphAtlas::Clear() {
    width = height = START_SIZE;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    glyphs.clear();
    shelfX = shelfY = shelfHeight = 0;
    ++generation;
    ++version;
}

const AtlasGlyph& GlyphAtlas::Add(uint64_t key, const uint8_t* bitmap, int w, int h, int pitch, int left,
                                  int top) {
    AtlasGlyph glyph;
    glyph.left = left;
    glyph.top = top;
    if (w > 0 && h > 0 && bitmap) {
        // This limit lets the loop below end: a glyph of at most 4094 pixels a side fits an empty
        // atlas of the largest size.
        if (w + 2 * PADDING > MAX_SIZE || h + 2 * PADDING > MAX_SIZE) {
            Log::Warning("Text", "glyph of " + std::to_string(w) + "x" + std::to_string(h) +
                                     " pixels is too large for the atlas; drawn empty");
            return glyphs[key] = glyph;
        }
        int x = 0, y = 0;
        // May take several rounds. After a clear the atlas is back at 1024, so a glyph 1500 wide
        // needs a Grow before it fits.
        while (!Place(w, h, x, y)) {
            if (width < MAX_SIZE) {
                Grow();
            } else {
                Log::Info("Text", "glyph atlas full; clearing it");
                Clear();
            }
        }
        for (int row = 0; row < h; ++row) {
            // Source rows are `pitch` bytes apart and atlas rows `width` bytes, so they cannot be
            // copied as one block.
            std::memcpy(
                &pixels[static_cast<size_t>(y + row) * static_cast<size_t>(width) + static_cast<size_t>(x)],
                bitmap + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
        }
        glyph.x = x;
        glyph.y = y;
        glyph.width = w;
        glyph.height = h;
        ++version;
    }
    // Glyphs without ink are stored too, so Find knows them next time; they leave the version
    // alone because no pixel changed. The reference survives later insertions but not a Clear,
    // which a later Add can trigger.
    return glyphs[key] = glyph;
}

}  // namespace engine
