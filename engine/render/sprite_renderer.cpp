// Sprite construction from textures and the local rectangle a sprite renderer covers.
#include "engine/render/sprite_renderer.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_metadata.h"

#include <string>

namespace engine {

Sprite Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    Sprite s;
    if (!texture) return s;
    s.region = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s.texture = std::move(texture);
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

Sprite Sprite::Load(std::string_view resourcePath, float pixelsPerUnit) {
    std::string path(resourcePath);
    bool hasExtension = path.ends_with(".png") || path.ends_with(".jpg") || path.ends_with(".jpeg");
    Sprite sprite = FromTexture(Texture2D::Load(hasExtension ? path : path + ".png"), pixelsPerUnit);
    // Slicing borders, pivot and region live in an optional settings file beside the image.
    std::string stem = hasExtension ? path.substr(0, path.rfind('.')) : path;
    if (auto settings = sprite.Valid() ? Resources::LoadText(stem + ".sprite.json") : nullptr) {
        std::string error;
        if (!ApplySpriteMetadata(*settings, sprite, &error)) {
            Log::Warning("Sprite", stem + ".sprite.json: " + error + " (the settings are ignored)");
        }
    }
    return sprite;
}

Vector2 Sprite::Size() const {
    return {region.width / pixelsPerUnit, region.height / pixelsPerUnit};
}

void SpriteRenderer::LocalRect(Vector2& min, Vector2& max) const {
    Vector2 extent = drawMode == SpriteDrawMode::SLICED ? size : sprite.Size();
    min = {-sprite.pivot.x * extent.x, -sprite.pivot.y * extent.y};
    max = min + extent;
}

}  // namespace engine
