// ICO writing: a 6-byte header, one 16-byte entry per picture, then the PNG bytes.
#include "tools/ico/ico.h"

#include <cstdint>

namespace tools {
namespace {

// Packs PNG pictures unchanged into one ICO byte string. BuildIco has PngSize check each picture,
// writes a directory entry for it and appends the picture data after the last entry, so the
// offsets are worked out before any data is written. PNG stores its numbers highest byte first and
// ICO lowest byte first, hence a reader and writers of opposite order.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

void Little16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Little32(std::string& out, uint32_t v) {
    Little16(out, v & 0xFFFF);
    Little16(out, v >> 16);
}

}  // namespace

// Looks at the first 24 bytes only; the rest of the picture is not checked.
std::optional<std::pair<int, int>> PngSize(std::string_view png) {
    static constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    // The signature, then the IHDR chunk: length, type, width, height.
    if (png.size() < 24 || png.substr(0, 8) != SIGNATURE || png.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t width = BigEndian32(png, 16), height = BigEndian32(png, 20);
    // The upper bound keeps both casts to int in range; BuildIco applies its own tighter limit.
    if (width == 0 || height == 0 || width > 65535 || height > 65535) return std::nullopt;
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

std::optional<std::string> BuildIco(const std::vector<std::string>& pngs, std::string* error) {
    if (pngs.empty() || pngs.size() > 64) {
        *error = "an icon needs 1 to 64 pictures";
        return std::nullopt;
    }
    std::string out;
    Little16(out, 0);  // reserved
    Little16(out, 1);  // type: icon
    Little16(out, static_cast<uint32_t>(pngs.size()));
    // Data starts behind all entries: with two pictures the first sits at 6 + 32 = 38, the second
    // at 38 plus the size of the first.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * pngs.size());
    for (size_t i = 0; i < pngs.size(); ++i) {
        auto size = PngSize(pngs[i]);
        if (!size) {
            *error = "picture " + std::to_string(i + 1) + " is not a PNG";
            return std::nullopt;
        }
        if (size->first > 256 || size->second > 256) {
            *error = "picture " + std::to_string(i + 1) + " is larger than 256 pixels";
            return std::nullopt;
        }
        // 256 is written as 0.
        out += static_cast<char>(size->first & 0xFF);
        out += static_cast<char>(size->second & 0xFF);
        out += '\0';        // no palette
        out += '\0';        // reserved
        Little16(out, 1);   // colour planes
        Little16(out, 32);  // bits per pixel
        Little32(out, static_cast<uint32_t>(pngs[i].size()));
        Little32(out, offset);
        offset += static_cast<uint32_t>(pngs[i].size());
    }
    // Same order as the entries, which the offsets rely on.
    for (const std::string& png : pngs)
        out += png;
    return out;
}

}  // namespace tools
