// The 3D physics world's public face: gravity, the layer collision matrix, ray casts and overlap queries.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// The nearest collider a ray met.
struct RaycastHit {
    Vector3 point;
    /// The surface normal at `point`, facing the ray's origin.
    Vector3 normal;
    /// Along the ray from its origin (world units).
    float distance = 0;
    Collider* collider = nullptr;
    /// The body of `collider`, or nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
};

/// Static entry points into the 3D world of the running engine, created on first use as a module the
/// engine owns. Queries see the transforms as they are now (moved objects are synchronised first).
/// Layer masks have bit n for layer n. Main thread only; with no engine running they do nothing.
class Physics3D {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    /// World units per second squared; (0, -9.81, 0) by default.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& value);

    /// Stops (or restores) contacts between colliders on layers a and b, both ways. For solid contacts
    /// a body counts as being on its own object's layer; triggers and static colliders use their own.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// The nearest collider along `ray` within `maxDistance` whose object's layer is in `layerMask`.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = ALL_LAYERS, bool hitTriggers = true);
    /// Every enabled collider touching the sphere, in the order of their instance ids.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                uint32_t layerMask = ALL_LAYERS, bool hitTriggers = true);
};

/// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and HingeJoint for data files.
void RegisterPhysics3DComponents();

}  // namespace engine
