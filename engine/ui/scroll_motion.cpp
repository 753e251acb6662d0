// Scroll view motion between drags: the spring back from overscroll, inertia, and value reports.
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    const float dt = Time::UnscaledDeltaTime();
    if (!c || dt <= 0) return;
    if (dragging) {
        // The release velocity: the recent drag speed, smoothed.
        if (inertia) {
            const Vector2 instant = (c->anchoredPosition - lastContent) / dt;
            velocity = Vector2::LerpUnclamped(velocity, instant, Mathf::Clamp01(dt * 10));
        }
        lastContent = c->anchoredPosition;
        return;
    }
    const Vector2 offset = Offset({0, 0});
    Vector2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        if (offset[axis] != 0) {
            float v = velocity[axis];
            position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity,
                                               Mathf::INFINITY_F, dt);
            // Close enough: land exactly on the end so the position reads 1 (or 0) again.
            if (std::fabs(v) < 1 && std::fabs(offset[axis]) < 0.5f) {
                v = 0;
                position[axis] += offset[axis];
            }
            velocity[axis] = v;
        } else if (inertia) {
            velocity[axis] *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
            position[axis] += velocity[axis] * dt;
        } else {
            velocity[axis] = 0;
        }
    }
    lastContent = c->anchoredPosition;
    MoveContent(position - c->anchoredPosition);
    Report();
}

void ScrollRect::Report() {
    const Vector2 now = NormalizedPosition();
    if (Vector2::Approximately(now, lastReported, 1e-5f)) return;
    lastReported = now;
    valueChanged.Invoke(now);
    onValueChanged.Invoke();
}

}  // namespace engine
