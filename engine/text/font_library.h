// The fonts the game uses, by name, described in assets/Fonts/fonts.json, and the glyph atlas they share.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

/// Process-wide table of fonts; fonts live until Reset. Main thread only.
///
/// Description format: {"folders": ["/usr/share/fonts/truetype/noto", ...],
///                      "fonts": {"Default": ["NotoSans-Regular.ttf", {"file": ["A.ttf", "B.ttf"], "index":
///                      0},
///                      ...]}}
/// A face is a file name (or a list of alternatives, the first found is used) with an optional collection
/// index. Absolute paths are used as they are; other names are looked for in the font folders set with
/// SetFontFolders, then in the assets folder's Fonts/, then in the description's folders.
class FontLibrary {
public:
    static constexpr std::string_view DESCRIPTION = "Fonts/fonts.json";
    static constexpr std::string_view DEFAULT_FONT = "Default";

    /// The font of this name, or of a font file: a name ending in .ttf, .otf or .ttc is a file path
    /// (absolute, or in the assets folder) whose face comes first, with the default font's faces as its
    /// fallbacks. The description is read from the assets on first use (a built-in one with Debian's Noto and
    /// DejaVu fonts when it is missing or malformed, logged). An unknown name gives the default font, logged
    /// once per name (so is a font file that cannot be opened); nullptr only when no font has any face.
    static Font* Get(std::string_view name = DEFAULT_FONT);
    /// Replaces the fonts with those of a description; false with `error` set (and nothing changed) when
    /// it is malformed. Faces that are missing are logged and skipped.
    static bool Load(std::string_view jsonText, std::string* error);
    /// Folders searched first for face files (a setting pointing at other fonts); takes effect on the next
    /// Load or on the first Get.
    static void SetFontFolders(std::vector<std::filesystem::path> folders);
    /// Registers a font built elsewhere (a language's fonts, say) under its name, replacing a font of that
    /// name; the returned pointer lives until Remove or Reset.
    static Font* Add(std::unique_ptr<Font> font);
    /// Drops the font of this name; false when there is none. Glyphs it drew stay in the atlas.
    static bool Remove(std::string_view name);
    static bool Has(std::string_view name);
    /// The first of the face files that exists in the font folders (as for the description's faces);
    /// "" when none does.
    static std::string FindFaceFile(const std::vector<std::string>& alternatives);
    /// The atlas every font rasterises into.
    static GlyphAtlas& Atlas();
    /// Drops every font and clears the atlas; the description is read again on the next Get.
    static void Reset();

private:
    static void EnsureLoaded();
};

}  // namespace engine
