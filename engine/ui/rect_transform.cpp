// Rect transform layout: from anchors, pivot and size to layout, canvas and screen rectangles.
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits at the pivot-weighted point of the inset rectangle.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::Compute(const Rect& parentRect, Vector2 parentOrigin, Vector2 parentScale, float screen) {
    const Vector2 lo(parentRect.x + parentRect.width * anchorMin.x,
                     parentRect.y + parentRect.height * anchorMin.y);
    const Vector2 hi(parentRect.x + parentRect.width * anchorMax.x,
                     parentRect.y + parentRect.height * anchorMax.y);
    const Vector2 size = (hi - lo) + sizeDelta;
    const Vector3& local = GetTransform().LocalPosition();
    const Vector2 pivotAt =
        lo + Vector2::Scale(hi - lo, pivot) + anchoredPosition + Vector2(local.x, local.y);
    layoutRect = Rect(pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y);

    const Vector3& s3 = GetTransform().LocalScale();
    const Vector2 own(s3.x, s3.y);
    scale = Vector2::Scale(parentScale, own);
    // Scaling about the pivot: q -> pivotAt + (q - pivotAt) * own, then the parent's mapping.
    childOrigin = parentOrigin + Vector2::Scale(parentScale, Vector2::Scale(pivotAt, Vector2::One() - own));
    const Vector2 a = childOrigin + Vector2::Scale(layoutRect.Position(), scale);
    const Vector2 b = childOrigin + Vector2::Scale(Vector2(layoutRect.XMax(), layoutRect.YMax()), scale);
    canvasRect =
        Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    screenScale = screen;
}

Rect RectTransform::ScreenRect() const {
    return Rect(canvasRect.x * screenScale, canvasRect.y * screenScale, canvasRect.width * screenScale,
                canvasRect.height * screenScale);
}

}  // namespace engine
