// CPU images: RGBA8 pixels with PNG/JPEG decoding and PNG/JPEG encoding.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

/// RGBA8 pixels, rows stored top row first (the order of image files). GetPixel and SetPixel take y from
/// the bottom row, like screen coordinates. A plain value type.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Image() = default;
    Image(int w, int h, Color32 fill = {0, 0, 0, 0});

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y) counted from the bottom-left; transparent black outside the image.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    /// A copy mirrored top to bottom (GL reads rows bottom row first).
    Image FlippedVertically() const;
    /// Mirrors the image top to bottom in place.
    void FlipVertically();

    /// Decodes PNG or JPEG bytes (through stb); nullopt and a warning when the bytes are not an image.
    static std::optional<Image> Decode(std::string_view bytes);
    /// Reads only the size from PNG or JPEG bytes; false when they are not an image stb can decode.
    static bool ReadSize(std::string_view bytes, int& width, int& height);
    static std::optional<Image> LoadFile(const std::filesystem::path& path);

    /// PNG bytes; empty on failure.
    std::string EncodePng() const;
    /// JPEG bytes at quality 1..100 (clamped), alpha dropped; empty on failure.
    std::string EncodeJpeg(int quality) const;
    /// Written atomically; false (and logged) on failure.
    bool SavePng(const std::filesystem::path& path) const;
    bool SaveJpeg(const std::filesystem::path& path, int quality) const;
};

}  // namespace engine
