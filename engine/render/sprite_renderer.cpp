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

namespace {
struct SpriteSource {
    std::string texture;
    std::shared_ptr<const std::string> settings;
    std::string settingsPath;
};

// Slicing borders, pivot and region live in an optional settings file beside the image; an atlas
// sprite has only the settings file, which names the atlas page that holds it.
SpriteSource FindSprite(std::string_view resourcePath) {
    std::string path(resourcePath);
    const bool hasExtension = path.ends_with(".png") || path.ends_with(".jpg") || path.ends_with(".jpeg");
    const std::string stem = hasExtension ? path.substr(0, path.rfind('.')) : path;
    SpriteSource source{hasExtension ? path : path + ".png", Resources::LoadText(stem + ".sprite.json"),
                        stem + ".sprite.json"};
    if (source.settings) {
        if (std::string atlas = SpriteMetadataTexture(*source.settings); !atlas.empty())
            source.texture = atlas;
    }
    return source;
}
}  // namespace

Sprite Sprite::Load(std::string_view resourcePath, float pixelsPerUnit) {
    const SpriteSource source = FindSprite(resourcePath);
    Sprite sprite = FromTexture(Texture2D::Load(source.texture), pixelsPerUnit);
    if (sprite.Valid() && source.settings) {
        std::string error;
        if (!ApplySpriteMetadata(*source.settings, sprite, &error)) {
            Log::Warning("Sprite", source.settingsPath + ": " + error + " (the settings are ignored)");
        }
    }
    return sprite;
}

std::string Sprite::TexturePath(std::string_view resourcePath) {
    return FindSprite(resourcePath).texture;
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
