// Textures: 2D textures from image files or pixels, and render targets with a depth buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace engine {

enum class FilterMode { POINT, BILINEAR };

/// Base of textures. Each has an id unique in the process, which renderers use to find their GPU copy;
/// destroying a texture queues that id so the renderer frees the GPU copy on its next frame.
/// Shared ownership (std::shared_ptr); main thread only.
class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    uint64_t Id() const { return id; }
    FilterMode filter = FilterMode::BILINEAR;

protected:
    Texture(int w, int h);
    int width;
    int height;

private:
    uint64_t id;
};

/// A texture with a CPU copy of its pixels. Changes reach the GPU after Apply().
class Texture2D : public Texture {
public:
    /// A texture of w x h pixels (each at least 1) filled with `fill`.
    static std::shared_ptr<Texture2D> Create(int w, int h, Color32 fill = {255, 255, 255, 255});
    static std::shared_ptr<Texture2D> FromImage(Image image);
    /// Decodes PNG or JPEG bytes; nullptr (and logged) when they are not an image.
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes);
    /// Loads an image from the assets folder ("Sprites/door.png"), cached per path while anyone holds it;
    /// nullptr (and logged) when missing or not an image.
    static std::shared_ptr<Texture2D> Load(std::string_view resourcePath);
    /// A 1x1 white texture shared by untextured sprites, lines and meshes.
    static const std::shared_ptr<Texture2D>& White();

    const Image& Pixels() const { return image; }
    Color32 GetPixel(int x, int y) const { return image.GetPixel(x, y); }
    void SetPixel(int x, int y, Color32 c) { image.SetPixel(x, y, c); }
    /// Replaces every pixel; false when the image's size differs from the texture's.
    bool SetPixels(const Image& pixels);
    /// Makes the pixel changes visible to renderers.
    void Apply() { ++version; }
    /// Grows with each Apply; renderers upload again when it changed.
    uint64_t Version() const { return version; }

private:
    explicit Texture2D(Image pixels);
    Image image;
    uint64_t version = 1;
};

/// A render target of a given size with a colour buffer and, optionally, a depth buffer. Its pixels live
/// on the GPU only; read them back with Renderer::ReadPixels.
class RenderTexture : public Texture {
public:
    /// w and h are clamped to at least 1.
    static std::shared_ptr<RenderTexture> Create(int w, int h, bool withDepth = true);
    bool HasDepth() const { return withDepth; }

private:
    RenderTexture(int w, int h, bool depth) : Texture(w, h), withDepth(depth) {}
    bool withDepth;
};

namespace detail {
/// Ids of textures and meshes destroyed since the last call, for the renderer to free their GPU copies.
std::vector<uint64_t> TakeReleasedGpuIds();
void ReleaseGpuId(uint64_t id);
uint64_t NextGpuId();
}  // namespace detail

}  // namespace engine
