// Sprites as widgets see them: a texture window, a pixel size and nine-slice borders, looked up by path.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace engine {

struct UiSprite {
    std::string texture;  // texture resource path
    Rect uv{0, 0, 1, 1};  // window into the texture, 0..1
    Vector2 size{0, 0};   // pixels; one pixel is one canvas unit
    Vector4 border;       // nine-slice insets in pixels: left, bottom, right, top
};

/// Process-wide table of sprites by path. Sprites registered here win; otherwise the loader (installed by
/// the renderer, which knows textures and their slicing) is asked once per path and its answer cached.
/// Main thread only.
class UiSprites {
public:
    static void Register(std::string path, UiSprite sprite);
    static void SetLoader(std::function<std::optional<UiSprite>(std::string_view path)> loader);
    /// nullptr when the path is unknown.
    static const UiSprite* Find(std::string_view path);
    static void Clear();
};

}  // namespace engine
