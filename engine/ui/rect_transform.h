// Widget placement: anchors in the parent's rectangle, a pivot, a size and an anchored position.
#pragma once

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

/// Places a widget in its parent widget's rectangle (or the canvas's). Anchors are fractions of the parent
/// rectangle (0,0 bottom-left, 1,1 top-right); equal anchors pin a point, different ones stretch. The size
/// is the anchors' span plus `sizeDelta`; the pivot (fractions of the own rectangle) sits at the anchors'
/// pivot-weighted point plus `anchoredPosition`, plus the object's local position (so "position" clips and
/// tweens move widgets too). The object's local scale scales the widget and its children about the pivot;
/// rotation is not applied to widgets. Units are canvas units (reference pixels). The Canvas computes the
/// rectangles in its layout pass. Main thread only.
class RectTransform : public Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    /// Pins the widget at one anchor point with a fixed size.
    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }
    /// Stretches over the parent with insets (left, bottom, right, top) from its edges.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSize(Vector2 size) { sizeDelta = size; }

    /// The layout rectangle in the parent's layout space, as of the last layout pass.
    const Rect& LayoutRect() const { return layoutRect; }
    /// The unscaled size of the last layout.
    Vector2 Size() const { return layoutRect.Size(); }
    /// The rectangle on the canvas (canvas units, origin bottom-left), scales applied.
    const Rect& CanvasRect() const { return canvasRect; }
    /// The rectangle on the screen in pixels (origin bottom-left).
    Rect ScreenRect() const;
    /// Scale from this widget's layout space to canvas units (its own and its ancestors' scales).
    Vector2 CanvasScale() const { return scale; }

    /// For the layout pass: computes the rectangles inside a parent given by its layout rectangle and its
    /// mapping to the canvas (canvas = origin + point * parentScale).
    void Compute(const Rect& parentRect, Vector2 parentOrigin, Vector2 parentScale, float screenScale);
    /// Mapping of the children's layout space to the canvas.
    Vector2 ChildOrigin() const { return childOrigin; }

private:
    Rect layoutRect;
    Rect canvasRect;
    Vector2 childOrigin;
    Vector2 scale{1, 1};
    float screenScale = 1;
};

}  // namespace engine
