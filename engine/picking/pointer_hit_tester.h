// The interface through which pointers find the object under them: colliders and hit areas answer ray casts.
#pragma once

#include <cstdint>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;

/// The nearest object a ray met: the object of the shape hit, the world point and the distance along the
/// ray (world units). `body` is the object of the rigid body the shape belongs to when that is another
/// object (a piece of a stroke and the stroke), else nullptr; the receiver of a touch is chosen from the two.
struct PointerHit {
    GameObject* object = nullptr;
    Vector3 point;
    float distance = 0;
    GameObject* body = nullptr;
};

/// Answers pointer ray casts for one kind of shape (physics colliders, HitArea). Registered with
/// Picking::AddHitTester; the tester is not owned and must be removed before it is destroyed. Called on the
/// main thread during the input phase of a frame.
class PointerHitTester {
public:
    virtual ~PointerHitTester() = default;
    /// Fills `hit` with the nearest object on `ray` whose layer is in `layerMask` (bit n for layer n) and
    /// returns true; returns false, leaving `hit` unchanged, when nothing is hit.
    virtual bool Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) = 0;
    /// Like Raycast, but meets only the shapes on `object` itself, whatever lies in front of them (a touch
    /// surface asks whether a pointer crosses it). `hit.object` is `object`. The default meets nothing.
    virtual bool RaycastObject(const Ray& ray, GameObject& object, PointerHit& hit) {
        (void)ray, (void)object, (void)hit;
        return false;
    }
};

}  // namespace engine
