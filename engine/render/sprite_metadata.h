// Sprite settings kept beside an image ("Sprites/panel.sprite.json"): region, pivot, pixels per unit,
// borders.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/sprite_renderer.h"

namespace engine {

/// Applies {"region": [x, y, w, h], "pivot": [x, y], "pixelsPerUnit": n, "border": [left, bottom, right,
/// top]} (each member optional; pixels from the image's bottom-left corner) to `sprite`, whose texture is
/// already loaded. On malformed text, or values outside the texture, returns false with `error` set and
/// leaves the sprite unchanged.
bool ApplySpriteMetadata(std::string_view text, Sprite& sprite, std::string* error);

}  // namespace engine
