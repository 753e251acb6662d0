// Textures: 2D textures from image files or pixels, and render targets with a depth buffer.
#pragma once

#include <cstdint>
#include <functional>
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
///
/// Textures loaded from files (Load) are decoded only when their pixels are first needed (Pixels(),
/// GetPixel, a renderer's upload), so headless runs decode nothing, and they drop their CPU copy once a
/// renderer has uploaded it; reading them afterwards decodes the file again. Textures made from pixels
/// (Create, FromImage, Decode) keep their CPU copy unless SetKeepsPixels(false) says otherwise.
class Texture2D : public Texture {
public:
    /// A texture of w x h pixels (each at least 1) filled with `fill`.
    static std::shared_ptr<Texture2D> Create(int w, int h, Color32 fill = {255, 255, 255, 255});
    static std::shared_ptr<Texture2D> FromImage(Image image);
    /// Decodes PNG or JPEG bytes; nullptr (and logged) when they are not an image.
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes);
    /// Loads an image from the assets folder ("Sprites/door.png"): here only its header is read (the size);
    /// the pixels are decoded on first use. Loaded textures are cached per path until the resources'
    /// cache is cleared (the engine's end), so a file is decoded once however often it is loaded; the
    /// cache also keeps textures nobody holds, the most recently loaded first, up to UNUSED_BUDGET bytes of
    /// pixels. nullptr (and logged) when missing or not an image; a file that no longer decodes when its
    /// pixels are needed gives transparent pixels (and a warning).
    static std::shared_ptr<Texture2D> Load(std::string_view resourcePath);
    /// Makes a texture made in code loadable under `path` (a name no asset uses, such as "ugc/ID"), so
    /// sprites and widgets can name it; it replaces a texture cached under that path. Kept like a loaded
    /// texture: while someone else holds it, or within UNUSED_BUDGET.
    static void Register(std::string path, std::shared_ptr<Texture2D> texture);
    /// Drops every cached file texture that nobody else holds (their GPU copies go at the next frame);
    /// returns how many went.
    static size_t UnloadUnused();
    /// Image files decoded for loaded textures since the process started.
    static uint64_t FileDecodes();
    /// Pixel bytes (width x height x 4) of cached textures nobody holds that Load keeps.
    static constexpr size_t UNUSED_BUDGET = size_t{64} << 20;
    /// A 1x1 white texture shared by untextured sprites, lines and meshes.
    static const std::shared_ptr<Texture2D>& White();

    /// The CPU pixels, decoded first for a file texture. Empty for a texture made from pixels that does not
    /// keep them once it was uploaded.
    const Image& Pixels() const;
    Color32 GetPixel(int x, int y) const { return Pixels().GetPixel(x, y); }
    void SetPixel(int x, int y, Color32 c);
    /// Replaces every pixel; false when the image's size differs from the texture's.
    bool SetPixels(const Image& pixels);
    /// Makes the pixel changes visible to renderers.
    void Apply() { ++version; }
    /// Grows with each Apply; renderers upload again when it changed.
    uint64_t Version() const { return version; }

    /// Whether the CPU copy stays after a renderer uploaded it.
    bool KeepsPixels() const { return keepPixels; }
    /// A texture replaced only as a whole (SetPixels) need not keep its pixels between uploads.
    void SetKeepsPixels(bool keep) { keepPixels = keep; }
    /// For renderers: the pixels with the bottom row first (GL's order). A texture that does not keep its
    /// pixels hands its CPU copy over instead of copying it.
    Image TakePixelsForUpload() const;
    /// For renderers, before TakePixelsForUpload: a file texture with no CPU copy whose file is a plain
    /// PNG (8-bit RGBA) decodes it `bandRows` rows at a time into a band buffer, and `take` gets each band
    /// with its rows bottom row first and the GL row (from the bottom) of its lowest row; no whole copy of
    /// the image is made. False, having given nothing or only part, when the texture cannot do that or the
    /// file breaks off; TakePixelsForUpload then gives the whole image.
    bool ReadBandsForUpload(
        int bandRows, const std::function<void(int glRow, int rows, const Color32* pixels)>& take) const;

private:
    explicit Texture2D(Image pixels);
    Texture2D(std::string path, int w, int h);
    /// Decodes the file of a loaded texture whose pixels are not in memory.
    void EnsurePixels() const;

    // The CPU copy is a cache of the file for loaded textures, filled and dropped behind const access.
    mutable Image image;
    std::string sourcePath;  // the resource path of a loaded texture, "" for pixels made in code
    bool keepPixels = true;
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
