// FreeType faces per pixel size, their HarfBuzz fonts, and rasterising glyphs into the atlas.
#include "engine/text/internal/font_face.h"

#include <hb-ft.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
/// Light hinting keeps advances unhinted, so HarfBuzz's positions match the rasterised glyphs.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;
constexpr int MAX_PIXEL_SIZE = 1024;
// Starts at 1 and goes up with each face opened, so an id is not handed out twice while the
// counter runs. A reopened file therefore gets new atlas keys and cannot pick up glyphs stored for
// its earlier self.
int nextFaceId = 1;

FT_Face OpenFace(FT_Library library, const std::string& path, int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) return nullptr;
    return face;
}
}  // namespace

// The static holds a weak pointer, so the faces' shared pointers decide how long FreeType lives.
// When the last one goes, FreeType shuts down, and the next call starts it again. A failed start
// is not stored, so the next call tries again.
std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Get() {
    static std::weak_ptr<FreeTypeLibrary> shared;
    if (auto existing = shared.lock()) return existing;
    auto created = std::make_shared<FreeTypeLibrary>();
    if (FT_Init_FreeType(&created->handle) != 0) {
        Log::Error("Text", "FreeType failed to start; no text will be drawn");
        // A null handle tells the destructor that there is nothing to shut down.
        created->handle = nullptr;
        return nullptr;
    }
    shared = created;
    return created;
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (handle) FT_Done_FreeType(handle);
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int index) {
    auto library = FreeTypeLibrary::Get();
    if (!library) return nullptr;
    FT_Face base = OpenFace(library->handle, path, index);
    if (!base) {
        Log::Warning("Text", "cannot open font face " + path + " #" + std::to_string(index));
        return nullptr;
    }
    if (!FT_IS_SCALABLE(base)) {
        Log::Warning("Text", "font face " + path + " is not scalable; skipped");
        FT_Done_Face(base);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<FontFace> face(new FontFace());
    face->library = std::move(library);
    face->path = path;
    face->index = index;
    face->id = nextFaceId++;
    face->base = base;
    return face;
}

// The sizes and the base face must be closed in this body. The library member is released after
// the body ends, and that may shut FreeType down.
FontFace::~FontFace() {
    for (auto& [size, sized] : sizes)
        Close(sized);
    if (base) FT_Done_Face(base);
}

// The HarfBuzz font holds its own reference to the face, so both releases are needed before
// FreeType closes it. An entry left empty by a failed open passes through unharmed.
void FontFace::Close(Sized& sized) {
    if (sized.font) hb_font_destroy(sized.font);
    if (sized.face) FT_Done_Face(sized.face);
    sized = Sized{};
}

// Needs at least one entry, because begin() is dereferenced. Pointers from AtSize to the closed
// entry become invalid, while those to other sizes stay good.
void FontFace::CloseLeastRecentSize() {
    auto oldest = sizes.begin();
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    Close(oldest->second);
    sizes.erase(oldest);
}

// Character maps do not depend on size, so the unsized base face can answer. Index 0 is FreeType's
// missing glyph.
bool FontFace::HasGlyph(char32_t codePoint) const {
    return FT_Get_Char_Index(base, codePoint) != 0;
}

// Opens a separate FreeType face per size, so that changing one size leaves the HarfBuzz fonts of
// the others alone. The returned pointer holds until this size is evicted: with eight sizes open,
// asking for a ninth closes the one used longest ago.
FontFace::Sized* FontFace::AtSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) {
        it->second.lastUse = ++useCounter;
        return it->second.face ? &it->second : nullptr;
    }
    // Evicting before the insertion matters: the new entry starts with lastUse 0 and would
    // otherwise be chosen itself.
    if (sizes.size() >= MAX_OPEN_SIZES) CloseLeastRecentSize();
    Sized& sized = sizes[pixelSize];  // a failure is remembered as an empty entry, and not retried
    sized.lastUse = ++useCounter;
    FT_Face face = OpenFace(library->handle, path, index);
    if (!face) return nullptr;
    // A width of 0 means the same as the height. The size must be set before the HarfBuzz font is
    // created, since that takes its scale from the face.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        Log::Warning("Text", "font face " + path + " cannot be set to " + std::to_string(pixelSize) + " px");
        FT_Done_Face(face);
        return nullptr;
    }
    sized.face = face;
    sized.font = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(sized.font, LOAD_FLAGS);
    return &sized;
}

hb_font_t* FontFace::ShapingFont(int pixelSize) {
    Sized* sized = AtSize(pixelSize);
    return sized ? sized->font : nullptr;
}

// FreeType gives these values in 64ths of a pixel, so an ascender of 1216 becomes 19.0. If the
// size cannot be opened, the metrics stay zero.
FontFace::Metrics FontFace::MetricsAt(int pixelSize) {
    Metrics m;
    Sized* sized = AtSize(pixelSize);
    if (!sized) return m;
    const FT_Size_Metrics& sm = sized->face->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    m.descender = static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    return m;
}

const AtlasGlyph& FontFace::Rasterise(int pixelSize, uint32_t glyphIndex, GlyphAtlas& atlas) {
    // Clamped before the key is built, so requests for 1024 and 2000 share one entry and the size
    // fits its 16 bits.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    // Face id from bit 48, size from bit 32, glyph index in the low 32 bits: face 1, size 16,
    // glyph 5 gives 0x0001001000000005.
    uint64_t key = (static_cast<uint64_t>(id) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | glyphIndex;
    if (const AtlasGlyph* known = atlas.Find(key)) return *known;
    Sized* sized = AtSize(pixelSize);
    if (!sized || FT_Load_Glyph(sized->face, glyphIndex, LOAD_FLAGS) != 0 ||
        FT_Render_Glyph(sized->face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        // Storing an empty glyph makes the next Find succeed, so a failing glyph is not loaded
        // again until the atlas is cleared.
        return atlas.Add(key, nullptr, 0, 0, 0, 0, 0);
    }
    FT_GlyphSlot slot = sized->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    bool usable = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch > 0;
    // The bitmap belongs to the face's glyph slot and is overwritten by the next load, so Add has
    // to copy it now. A null buffer stores the glyph without ink but keeps its offsets.
    return atlas.Add(key, usable ? bitmap.buffer : nullptr, static_cast<int>(bitmap.width),
                     static_cast<int>(bitmap.rows), bitmap.pitch, slot->bitmap_left, slot->bitmap_top);
}

}  // namespace engine
