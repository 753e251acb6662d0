// Scroll view motion: dragging with rubber-band overscroll, spring-back, inertia and the normalised position.
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
/// The displacement shown for `over` units pulled past an end: grows ever more slowly, never past `view`.
float Rubber(float over, float view) {
    if (view <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * Mathf::Sign(over);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Relayout() {
    if (Canvas* canvas = GetComponentInParent<Canvas>()) canvas->Layout();
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    if (!view || !c) return offset;
    const Rect v = view->CanvasRect();
    const Vector2 k = view->CanvasScale();
    Rect r = c->CanvasRect();
    r.x += delta.x * k.x;
    r.y += delta.y * k.y;
    // Horizontal: a short content keeps its left edge at the viewport's; vertical: its top at the top.
    if (horizontal) {
        if (r.width <= v.width || r.XMin() > v.XMin())
            offset.x = v.XMin() - r.XMin();
        else if (r.XMax() < v.XMax())
            offset.x = v.XMax() - r.XMax();
    }
    if (vertical) {
        if (r.height <= v.height || r.YMax() < v.YMax())
            offset.y = v.YMax() - r.YMax();
        else if (r.YMin() > v.YMin())
            offset.y = v.YMin() - r.YMin();
    }
    return {k.x != 0 ? offset.x / k.x : 0, k.y != 0 ? offset.y / k.y : 0};
}

Vector2 ScrollRect::NormalizedPosition() const {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    if (!view || !c) return {0, 0};
    const Rect v = view->CanvasRect(), r = c->CanvasRect();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        const float room = contentSize - viewSize;
        if (std::fabs(room) < 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / room;
    };
    return {axis(v.x, v.width, r.x, r.width), axis(v.y, v.height, r.y, r.height)};
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c || axis < 0 || axis > 1) return;
    Relayout();
    const Rect v = view->CanvasRect(), r = c->CanvasRect();
    const float room = axis == 0 ? r.width - v.width : r.height - v.height;
    const float targetMin = (axis == 0 ? v.x : v.y) - value * room;
    Vector2 delta;
    delta[axis] = (targetMin - (axis == 0 ? r.x : r.y)) / view->CanvasScale()[axis];
    velocity = {0, 0};
    MoveContent(delta);
    Report();
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.Get();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    c->anchoredPosition += delta;
    Relayout();
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    dragging = true;
    velocity = {0, 0};
    dragStartPointer = e.position / e.canvasScale;
    dragStartContent = c->anchoredPosition;
    lastContent = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (!dragging || !c || !view) return;
    const Vector2 k = view->CanvasScale();
    Vector2 pointer = e.position / e.canvasScale - dragStartPointer;
    pointer = {k.x != 0 ? pointer.x / k.x : 0, k.y != 0 ? pointer.y / k.y : 0};
    Vector2 target = dragStartContent + Vector2(horizontal ? pointer.x : 0, vertical ? pointer.y : 0);
    // Clamp to the ends, then give back a shrinking part of the overshoot: the rubber band.
    const Vector2 offset = Offset(target - c->anchoredPosition);
    target += offset;
    const Vector2 viewSize = view->Size();
    if (offset.x != 0) target.x -= Rubber(offset.x, viewSize.x);
    if (offset.y != 0) target.y -= Rubber(offset.y, viewSize.y);
    MoveContent(target - c->anchoredPosition);
    Report();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging = false;
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    Vector2 d = e.scrollDelta * scrollSensitivity;
    // Content moves down as the wheel turns up, bringing the top into view.
    d = {horizontal ? -d.x : 0, vertical ? -d.y : 0};
    const Vector2 offset = Offset(d);
    MoveContent(d + offset);
    Report();
}

}  // namespace engine
