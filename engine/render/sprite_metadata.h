// Sprite settings kept beside an image ("Sprites/panel.sprite.json"): region, pivot, pixels per unit,
// borders.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/sprite_renderer.h"

namespace engine {

/// Applies {"region": [x, y, w, h], "pivot": [x, y], "pixelsPerUnit": n, "border": [left, bottom, right,
/// top]} (each member optional; pixels from the image's bottom-left corner) to `sprite`, whose texture is
/// already loaded. A member "texture" (a resource path) is accepted and left to SpriteMetadataTexture. On
/// malformed text, or values outside the texture, returns false with `error` set and leaves the sprite
/// unchanged.
bool ApplySpriteMetadata(std::string_view text, Sprite& sprite, std::string* error);

/// The "texture" member of sprite settings: the image that holds the sprite when it is not the image beside
/// the settings (an atlas page such as "Art/atlases/ui_0.png"). Empty when absent or not a string.
std::string SpriteMetadataTexture(std::string_view text);

}  // namespace engine
