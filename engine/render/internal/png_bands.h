// Decoding plain PNGs (8-bit RGBA, not interlaced) a band of rows at a time, for uploads that need no
// whole decoded copy of the image.
#pragma once

#include <functional>
#include <string_view>

#include "engine/math/color.h"

namespace engine::detail {

/// Whether `bytes` start as a PNG that DecodePngBands reads: 8 bits per channel, RGBA, not interlaced.
bool IsPlainRgbaPng(std::string_view bytes);

/// Decodes a plain RGBA PNG of width x height pixels from its top row down, `bandRows` rows at a time into
/// `band` (room for width x bandRows pixels), each band's rows stored bottom row first (GL's order); after
/// each band, `take(firstRow, rows)` gets the image row (counted from the top) of its top row. False when
/// the bytes are not such a PNG of that size or break off; the bands given before then stand.
bool DecodePngBands(std::string_view bytes, int width, int height, int bandRows, Color32* band,
                    const std::function<void(int firstRow, int rows)>& take);

}  // namespace engine::detail
