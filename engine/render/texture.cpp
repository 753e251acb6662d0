// Texture ids, creation from pixels and files, the shared white texture and the GPU release queue.
#include "engine/render/texture.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"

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

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view resourcePath) {
    static std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> cache;
    if (auto it = cache.find(resourcePath); it != cache.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    auto bytes = Resources::LoadBytes(resourcePath);
    if (!bytes) {
        Log::Warning("Texture", "no image at " + std::string(resourcePath));
        return nullptr;
    }
    auto texture = Decode(*bytes);
    if (!texture)
        Log::Warning("Texture", std::string(resourcePath) + " is not a PNG or JPEG image");
    else
        cache[std::string(resourcePath)] = texture;
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> white = Create(1, 1);
    return white;
}

bool Texture2D::SetPixels(const Image& pixels) {
    if (pixels.width != image.width || pixels.height != image.height) {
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
