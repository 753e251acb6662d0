// The shop's card pictures: a model template drawn front on as flat-shaded SVG shapes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shopicons {

struct IconOptions {
    /// Width and height of the picture in pixels.
    int size = 256;
    /// Room left around the model, as a fraction of the size.
    float margin = 0.08f;
    /// The SVG text of a sprite path ("Art/emoji/smile"), or nullopt to leave the sprite out.
    std::function<std::optional<std::string>(std::string_view sprite)> spriteSvg;
};

/// Draws the template (JSON text, the engine's template format) as seen by a camera looking along +z:
/// every mesh part is projected (its outline is the convex hull of its shape's points), filled with its
/// colour and a light-to-shade gradient, and drawn back to front; sprites are drawn as their pictures.
/// nullopt with `error` set for a template that does not parse or draws nothing.
std::optional<std::string> RenderIcon(std::string_view templateJson, const IconOptions& options,
                                      std::string* error);

}  // namespace shopicons
