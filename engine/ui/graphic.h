// The base of drawn widgets: colour, pointer target flag, and the quads it submits on its canvas.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class RectTransform;

/// One corner of a widget quad: canvas units (origin bottom-left) and texture coordinates (0..1).
struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

/// Four corners in order bottom-left, top-left, top-right, bottom-right (any convex quad), one colour and
/// the texture path ("" for plain colour).
struct UiQuad {
    UiVertex corners[4];
    Color color;
    std::string texture;
};

/// A widget that draws: UiImage and Text derive from it. Needs a RectTransform on its object. `color` is the
/// authored colour; `tint` multiplies it at run time (the pressed look of buttons) and canvas groups scale
/// its alpha. Main thread only.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Whether pointers find this widget; off for decorations that must not swallow touches.
    bool raycastTarget = true;
    Color tint = Color::White();

    RectTransform* Rect() const;
    /// color * tint, with the canvas groups' alpha applied.
    Color EffectiveColor() const;
    /// Appends this widget's quads for the current layout.
    virtual void BuildQuads(std::vector<UiQuad>& out) const { (void)out; }
    /// Whether a canvas point hits this widget (its rectangle by default).
    virtual bool HitTest(Vector2 canvasPoint) const;

    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
};

/// Appends an axis-aligned quad covering `area` with the texture window `uv`.
void AppendQuad(std::vector<UiQuad>& out, const engine::Rect& area, const engine::Rect& uv,
                const Color& color, const std::string& texture);

}  // namespace engine
