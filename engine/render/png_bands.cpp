// Band-wise PNG decoding through libpng's row reader: only a band of rows is in memory at a time.
#include "engine/render/internal/png_bands.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine::detail {

namespace {
struct Source {
    const unsigned char* data;
    size_t size;
    size_t at;
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->size - source->at < count) png_error(png, "the image breaks off");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
}  // namespace

bool IsPlainRgbaPng(std::string_view bytes) {
    // The signature, then the IHDR chunk: width, height, bit depth 8, colour type 6 (RGBA), interlace 0.
    if (bytes.size() < 33) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return std::memcmp(p, SIGNATURE, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0 &&
           BigEndian32(p + 16) > 0 && BigEndian32(p + 20) > 0 && p[24] == 8 && p[25] == 6 && p[28] == 0;
}

bool DecodePngBands(std::string_view bytes, int width, int height, int bandRows, Color32* band,
                    const std::function<void(int firstRow, int rows)>& take) {
    if (!IsPlainRgbaPng(bytes) || width <= 0 || height <= 0 || bandRows <= 0) return false;
    Source source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Errors inside libpng come back here; nothing between this point and the reads owns memory.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadBytes);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(height) ||
        png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_error(png, "not the plain RGBA image expected");
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        for (int i = 0; i < rows; ++i)
            png_read_row(png, reinterpret_cast<png_bytep>(band + static_cast<size_t>(rows - 1 - i) * width),
                         nullptr);
        take(top, rows);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace engine::detail
