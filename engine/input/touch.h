// One pointer's state in a frame: finger id, position, movement and phase.
#pragma once

#include "engine/math/vector2.h"

namespace engine {

/// Where a touch is in its life. Each press reports BEGAN on its first frame and ENDED (or CANCELED) on its
/// last, even when pressed and released between two frames.
enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

/// A plain value. Positions are screen pixels with the origin at the bottom-left.
struct Touch {
    /// Stable for the life of the press; the lowest free id is taken, and the mouse is always 0.
    int fingerId = 0;
    Vector2 position;
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::BEGAN;
    /// Seconds (unscaled) since the touch last changed: began or moved.
    float deltaTime = 0;
    /// 1 for a first press; grows for quick presses near the previous release of the same finger.
    int tapCount = 1;
};

}  // namespace engine
