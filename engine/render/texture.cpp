// Texture ids, creation from pixels and files (decoded on first use, cached per path), the shared white
// texture and the GPU release queue.
#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/internal/png_bands.h"

namespace engine {

namespace detail {
namespace {
std::vector<uint64_t>& Released() {
    // Never destroyed: textures and meshes held in other statics are destroyed at exit in no set order.
    static auto* ids = new std::vector<uint64_t>();
    return *ids;
}
}  // namespace

std::vector<uint64_t> TakeReleasedGpuIds() {
    std::vector<uint64_t> out;
    out.swap(Released());
    return out;
}

void ReleaseGpuId(uint64_t id) {
    Released().push_back(id);
}

uint64_t NextGpuId() {
    static uint64_t last = 0;
    return ++last;
}
}  // namespace detail

Texture::Texture(int w, int h) : width(std::max(w, 1)), height(std::max(h, 1)), id(detail::NextGpuId()) {}

Texture::~Texture() {
    detail::ReleaseGpuId(id);
}

Texture2D::Texture2D(Image pixels) : Texture(pixels.width, pixels.height), image(std::move(pixels)) {}

Texture2D::Texture2D(std::string path, int w, int h)
    : Texture(w, h), sourcePath(std::move(path)), keepPixels(false) {}

std::shared_ptr<Texture2D> Texture2D::Create(int w, int h, Color32 fill) {
    return FromImage(Image(std::max(w, 1), std::max(h, 1), fill));
}

std::shared_ptr<Texture2D> Texture2D::FromImage(Image image) {
    if (image.Empty()) image = Image(1, 1, {255, 255, 255, 255});
    return std::shared_ptr<Texture2D>(new Texture2D(std::move(image)));
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::string_view bytes) {
    auto image = Image::Decode(bytes);
    return image ? FromImage(std::move(*image)) : nullptr;
}

namespace {
uint64_t fileDecodes = 0;

/// The bytes of an image file of the assets folder, read past the resources' cache: a texture decodes
/// its file once, and the compressed bytes need not stay in memory after.
std::optional<std::string> ReadImageFile(std::string_view resourcePath) {
    auto file = Resources::Locate(resourcePath, {""});
    return file ? ReadWholeFile(*file) : std::nullopt;
}

/// Bytes enough for the size of almost every image file.
constexpr size_t HEADER_BYTES = 64 * 1024;

/// At most `count` bytes from the start of a file; nullopt when it cannot be read.
std::optional<std::string> ReadFileStart(const std::filesystem::path& path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

struct CachedTexture {
    std::shared_ptr<Texture2D> texture;
    uint64_t lastLoad = 0;
};

struct TextureCache {
    std::map<std::string, CachedTexture, std::less<>> entries;
    uint64_t loads = 0;

    /// Drops textures nobody else holds, the least recently loaded first, until those left take at most
    /// `budget` bytes.
    size_t Trim(size_t budget) {
        std::vector<decltype(entries)::iterator> unused;
        size_t bytes = 0;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->second.texture.use_count() > 1) continue;
            unused.push_back(it);
            bytes += static_cast<size_t>(it->second.texture->Width()) * it->second.texture->Height() * 4;
        }
        std::sort(unused.begin(), unused.end(),
                  [](const auto& a, const auto& b) { return a->second.lastLoad < b->second.lastLoad; });
        size_t dropped = 0;
        for (auto it : unused) {
            if (bytes <= budget) break;
            bytes -= static_cast<size_t>(it->second.texture->Width()) * it->second.texture->Height() * 4;
            entries.erase(it);
            ++dropped;
        }
        return dropped;
    }
};

TextureCache& Cache() {
    // Never destroyed: textures held in other statics may outlive any order of static destruction.
    static auto* cache = new TextureCache();
    static const bool hooked = [] {
        // The engine clears the resources' cache when it ends; the textures of its files go with it.
        Resources::AddClearListener([] { Texture2D::UnloadUnused(); });
        return true;
    }();
    (void)hooked;
    return *cache;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view resourcePath) {
    TextureCache& cache = Cache();
    if (auto it = cache.entries.find(resourcePath); it != cache.entries.end()) {
        it->second.lastLoad = ++cache.loads;
        return it->second.texture;
    }
    auto file = Resources::Locate(resourcePath, {""});
    std::optional<std::string> head = file ? ReadFileStart(*file, HEADER_BYTES) : std::nullopt;
    if (!head) {
        Log::Warning("Texture", "no image at " + std::string(resourcePath));
        return nullptr;
    }
    int w = 0, h = 0;
    // A JPEG's size may come after more than the first bytes (thumbnails, metadata): then all of it is read.
    if (!Image::ReadSize(*head, w, h) && head->size() == HEADER_BYTES) head = ReadWholeFile(*file);
    if (!head || !Image::ReadSize(*head, w, h)) {
        Log::Warning("Texture", std::string(resourcePath) + " is not a PNG or JPEG image");
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture(new Texture2D(std::string(resourcePath), w, h));
    cache.entries[std::string(resourcePath)] = {texture, ++cache.loads};
    cache.Trim(UNUSED_BUDGET);
    return texture;
}

void Texture2D::Register(std::string path, std::shared_ptr<Texture2D> texture) {
    if (!texture) return;
    TextureCache& cache = Cache();
    cache.entries[std::move(path)] = {std::move(texture), ++cache.loads};
    cache.Trim(UNUSED_BUDGET);
}

size_t Texture2D::UnloadUnused() {
    return Cache().Trim(0);
}

uint64_t Texture2D::FileDecodes() {
    return fileDecodes;
}

void Texture2D::EnsurePixels() const {
    if (sourcePath.empty() || !image.Empty()) return;
    ++fileDecodes;
    auto bytes = ReadImageFile(sourcePath);
    std::optional<Image> decoded = bytes ? Image::Decode(*bytes) : std::nullopt;
    if (decoded && decoded->width == width && decoded->height == height) {
        image = std::move(*decoded);
        return;
    }
    Log::Warning("Texture",
                 sourcePath + " changed or cannot be decoded any more: its pixels are transparent");
    image = Image(width, height);
}

bool Texture2D::ReadBandsForUpload(
    int bandRows, const std::function<void(int glRow, int rows, const Color32* pixels)>& take) const {
    if (sourcePath.empty() || keepPixels || !image.Empty() || bandRows <= 0) return false;
    auto bytes = ReadImageFile(sourcePath);
    if (!bytes || !detail::IsPlainRgbaPng(*bytes)) return false;
    ++fileDecodes;
    std::vector<Color32> band(static_cast<size_t>(width) * std::min(bandRows, height));
    return detail::DecodePngBands(*bytes, width, height, bandRows, band.data(), [&](int firstRow, int rows) {
        take(height - firstRow - rows, rows, band.data());
    });
}

const Image& Texture2D::Pixels() const {
    EnsurePixels();
    return image;
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    EnsurePixels();
    image.SetPixel(x, y, c);
}

Image Texture2D::TakePixelsForUpload() const {
    EnsurePixels();
    if (keepPixels) return image.FlippedVertically();
    Image rows = std::move(image);
    image = Image();
    rows.FlipVertically();
    return rows;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> white = Create(1, 1);
    return white;
}

bool Texture2D::SetPixels(const Image& pixels) {
    if (pixels.width != width || pixels.height != height) {
        Log::Warning("Texture", "SetPixels: size differs from the texture's");
        return false;
    }
    image = pixels;
    return true;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h, bool withDepth) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(w, h, withDepth));
}

}  // namespace engine
