// Per-object touch notices: components that inherit TouchListener hear touches that go down on their object.
#pragma once

#include "engine/input/touch.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;

/// What a touch notice carries. `object` is the object the touch went down on (the receiver's object);
/// `hit` tells whether the pointer ray meets that object in this frame, and `point` is then the world point
/// where it does. `ray` is the pointer's ray through the main camera, for listeners that project a drag onto
/// their own plane. Valid only during the call.
struct TouchInfo {
    Touch touch;
    GameObject* object = nullptr;
    Ray ray;
    bool hit = false;
    Vector3 point;
    /// The screen position (pixels, origin bottom-left) where the touch went down.
    Vector2 pressPosition;
};

/// Inherit besides Component to receive the notices for touches on the component's object (found through
/// the registered PointerHitTesters), and on an object with a TouchSurface for the touches that cross it
/// (see TouchSurface). Only components that are active and enabled are called. Notices are
/// delivered in the input phase, at the start of the frame, in finger order.
class TouchListener {
public:
    virtual ~TouchListener() = default;
    /// A touch went down over this object.
    virtual void OnTouchDown(const TouchInfo&) {}
    /// Each frame while a touch that went down on this object is held (moved or not), after the frame it
    /// went down.
    virtual void OnTouchDrag(const TouchInfo&) {}
    /// A touch that went down on this object was released or cancelled, wherever it is now.
    virtual void OnTouchUp(const TouchInfo&) {}
    /// A touch that went down on this object was released over it (after OnTouchUp). A cancelled touch
    /// is never a tap.
    virtual void OnTap(const TouchInfo&) {}
};

}  // namespace engine
