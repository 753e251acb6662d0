// One-off tweens: move, scale or fade something over time along an easing curve, as an owned task.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/anim_value.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/math/easing.h"

namespace engine {

/// Each tween is a task owned by `owner`: it ends with the owner, or when its handle is cancelled. It
/// applies progress once per frame (scaled time, or real frame time with `unscaled`), and its last
/// application is exactly the end value. Main thread only.
class Tween {
public:
    /// Calls `apply` with the eased progress (0 .. 1) each frame for `seconds`.
    static TaskHandle Run(Component& owner, float seconds, EaseType ease, std::function<void(float)> apply,
                          bool unscaled = false);
    /// Moves `target`'s local position from where it is to `to`. Stops early if `target` is destroyed.
    static TaskHandle MoveLocal(Component& owner, GameObject& target, const Vector3& to, float seconds,
                                EaseType ease = EaseType::QUAD_OUT);
    static TaskHandle ScaleTo(Component& owner, GameObject& target, const Vector3& to, float seconds,
                              EaseType ease = EaseType::QUAD_OUT);
    /// Drives any registered animatable property ("Image.alpha", "rotation") from its present value to
    /// `to`; returns an empty handle (and logs) when the property is unknown or unreadable on `target`.
    static TaskHandle Property(Component& owner, GameObject& target, const std::string& property,
                               const AnimValue& to, float seconds, EaseType ease = EaseType::QUAD_OUT);
};

}  // namespace engine
