// The widgets' draw list: every canvas's quads in screen pixels, in the order they are to be drawn.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

/// What the renderer draws after the scene, in screen space: canvases by sortOrder, then each canvas's
/// graphics in hierarchy order. Main thread only.
class UiDrawList {
public:
    /// Lays the canvases out and returns their quads with positions in screen pixels (origin bottom-left).
    /// Quads whose colour is fully transparent are left out. Texture names are UiSprite texture paths, ""
    /// for plain colour, or Text::GLYPH_ATLAS.
    static std::vector<UiQuad> Collect();
    /// Lays the canvases out as Collect does, without building their quads.
    static void LayOut();
    /// Quads (screen pixels) drawn over every canvas at the end of Collect, such as the focus ring; an
    /// empty function removes it.
    static void SetOverlay(std::function<void(std::vector<UiQuad>&)> overlay);
};

}  // namespace engine
