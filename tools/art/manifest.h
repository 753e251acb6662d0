// Art manifests: which pictures an atlas holds, by our name, with their source and sprite settings.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

/// One sprite of an atlas. Sizes and borders in pixels of the rasterised picture.
struct ArtEntry {
    std::string name;
    /// A Twemoji picture's code point(s) as its file is named ("1f34e", "1f468-200d-1f373"), or empty.
    std::string codePoint;
    /// Else an SVG file of ours, relative to the folder of the manifest ("ui/panel.svg").
    std::string svg;
    /// 0 = the SVG's own size.
    int width = 0;
    int height = 0;
    std::optional<std::array<float, 4>> border;  // left, bottom, right, top
    std::array<float, 2> pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    int line = 0;
};

struct ArtManifest {
    std::vector<ArtEntry> entries;
};

struct ManifestError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const;
};

/// Lines of "NAME SOURCE [size=N|WxH] [border=L,B,R,T] [pivot=X,Y] [ppu=N]", "#" comments, and
/// "size N" / "size WxH" directives setting the size of the entries after them. Names are unique, of
/// a-z, 0-9 and "_"; a source is a code point sequence or a relative ".svg" path inside the folder.
std::optional<ArtManifest> ParseManifest(std::string_view text, std::string_view file, ManifestError* error);

}  // namespace art
