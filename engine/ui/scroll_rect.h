// Scroll views: content dragged inside a viewport with inertia and elastic overscroll past the ends.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

/// Moves `content` (a child of the viewport, by its anchored position) inside the viewport (this object's
/// rect transform unless `viewport` is set). Dragging past an end stretches like rubber and springs back
/// over about `elasticity` seconds once released; a released drag coasts with `inertia`, slowing by
/// `decelerationRate` per second. The normalised position is 0 at the bottom (left) end and 1 at the top
/// (right) end, and goes above 1 (or below 0) while the content is pulled past the top (bottom).
/// Main thread only.
class ScrollRect : public Component, public PointerHandler {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("elasticity", &ScrollRect::elasticity)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate)
            .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
            .Field("onValueChanged", &ScrollRect::onValueChanged);
    }

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Canvas units per wheel step.
    float scrollSensitivity = 20;
    /// Data listeners; code listeners take the position from `valueChanged`.
    SceneEvent onValueChanged;
    Event<Vector2> valueChanged;

    /// (horizontal, vertical), as of the last layout.
    Vector2 NormalizedPosition() const;
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    /// Scrolls so that the normalised position is `value` (0..1 keeps it within the ends) on an axis
    /// (0 horizontal, 1 vertical), stopping any motion.
    void SetNormalizedPosition(float value, int axis);
    Vector2 Velocity() const { return velocity; }
    bool IsDragging() const { return dragging; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    bool WantsScroll() const override { return true; }
    void OnScroll(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    /// Moves the content by `delta` (parent units) and lays the canvas out again.
    void MoveContent(Vector2 delta);
    /// How far the content, shifted by `delta`, must move to lie within the ends.
    Vector2 Offset(Vector2 delta) const;
    void Relayout();
    void Report();

    bool dragging = false;
    Vector2 dragStartPointer;
    Vector2 dragStartContent;
    Vector2 velocity;
    Vector2 lastContent;
    Vector2 lastReported{-1e9f, -1e9f};
};

}  // namespace engine
