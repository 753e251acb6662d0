// Building one atlas: rasterise each manifest entry with rsvg-convert, pack, write pages and sprite settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/manifest.h"
#include "tools/art/packer.h"
#include "tools/art/palette.h"

namespace art {

struct AtlasOptions {
    std::string atlas;               // "ui": sprites become "Art/ui/NAME", pages "Art/atlases/ui_N.png"
    std::filesystem::path manifest;  // assets/Art/ui.atlas.txt
    std::filesystem::path palette;   // assets/Art/palette.json
    std::filesystem::path twemoji;   // the unpacked @twemoji/svg folder
    std::filesystem::path rsvg = "rsvg-convert";
    std::filesystem::path output;  // the generated assets root
    std::filesystem::path work;    // scratch folder for filled-in SVGs and single PNGs
    int padding = 2;
    int maxPage = 2048;
};

/// Straight (not premultiplied) RGBA, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// Gives every fully transparent pixel the average colour of its opaque neighbours, repeated `passes`
/// times outwards, so that bilinear filtering at a sprite's edge never blends in black.
void BleedColour(Picture& picture, int passes);

/// Builds the atlas; false with `error` set (naming the manifest line at fault where there is one).
bool BuildAtlas(const AtlasOptions& options, std::string* error);

}  // namespace art
