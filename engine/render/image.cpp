// Image decoding with stb_image, PNG encoding with stb_image_write and JPEG encoding with libturbojpeg.
#include "engine/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <turbojpeg.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {

Image::Image(int w, int h, Color32 fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<size_t>(width) * height, fill) {}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    return pixels[static_cast<size_t>(height - 1 - y) * width + x];
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<size_t>(height - 1 - y) * width + x] = c;
}

Image Image::FlippedVertically() const {
    Image out(width, height);
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * width, width,
                    out.pixels.begin() + static_cast<ptrdiff_t>(height - 1 - row) * width);
    }
    return out;
}

void Image::FlipVertically() {
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top) * width,
                         pixels.begin() + static_cast<ptrdiff_t>(top + 1) * width,
                         pixels.begin() + static_cast<ptrdiff_t>(bottom) * width);
    }
}

bool Image::ReadSize(std::string_view bytes, int& w, int& h) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    int channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &w, &h, &channels) != 0 &&
           w > 0 && h > 0;
}

std::optional<Image> Image::Decode(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Log::Warning("Image", std::string("cannot decode image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Image image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size() * sizeof(Color32));
    stbi_image_free(data);
    return image;
}

std::optional<Image> Image::LoadFile(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        Log::Warning("Image", "cannot read " + path.string());
        return std::nullopt;
    }
    return Decode(*bytes);
}

std::string Image::EncodePng() const {
    std::string out;
    if (Empty()) return out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4)) out.clear();
    return out;
}

std::string Image::EncodeJpeg(int quality) const {
    std::string out;
    if (Empty()) return out;
    tjhandle handle = tjInitCompress();
    if (!handle) return out;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    int rc =
        tjCompress2(handle, reinterpret_cast<const unsigned char*>(pixels.data()), width, width * 4, height,
                    TJPF_RGBA, &jpeg, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
    if (rc == 0)
        out.assign(reinterpret_cast<const char*>(jpeg), size);
    else
        Log::Warning("Image", std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle));
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

bool Image::SavePng(const std::filesystem::path& path) const {
    std::string bytes = EncodePng();
    if (bytes.empty()) {
        Log::Warning("Image", "nothing to write to " + path.string());
        return false;
    }
    return WriteFileAtomically(path, bytes);
}

bool Image::SaveJpeg(const std::filesystem::path& path, int quality) const {
    std::string bytes = EncodeJpeg(quality);
    if (bytes.empty()) {
        Log::Warning("Image", "nothing to write to " + path.string());
        return false;
    }
    return WriteFileAtomically(path, bytes);
}

}  // namespace engine
