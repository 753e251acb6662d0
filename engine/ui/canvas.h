// Canvases: screen-space roots of widget trees, scaled from a reference resolution, and their layout pass.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

class Graphic;
class GameObject;

/// The root of a widget tree, drawn over the scene in screen space. Its size in canvas units is the screen
/// size divided by the scale factor, which matches the reference resolution's width (match 0), height
/// (match 1) or a log-blend between them. Canvases with a higher sortOrder draw (and take pointers) on top.
/// The layout pass runs each LateUpdate and whenever the event system or a test asks (Layout). Main
/// thread only.
class Canvas : public Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("sortOrder", &Canvas::sortOrder);
    }

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortOrder = 0;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas size in canvas units.
    Vector2 Size() const;
    /// Sizes content-size fitters (innermost first), then places every rect transform and arranges the
    /// layout groups, top down.
    void Layout();
    /// Active graphics in draw order (later ones draw over earlier ones).
    std::vector<Graphic*> Graphics() const;
    /// Converts a screen pixel position to canvas units.
    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / ScaleFactor(); }

    /// The enabled canvases, lowest sortOrder first (creation order among equals).
    static std::vector<Canvas*> All();
    /// Lays out every enabled canvas.
    static void LayoutAll();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Layout(); }
    ~Canvas() override;
};

}  // namespace engine
