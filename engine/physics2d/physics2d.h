// The 2D physics world's public face: gravity, the layer collision matrix, ray casts and overlap queries.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// The nearest 2D collider a ray met.
struct RaycastHit2D {
    Vector2 point;
    /// The surface normal at `point`, facing the ray's origin.
    Vector2 normal;
    /// Along the ray from its origin (world units).
    float distance = 0;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
};

/// Static entry points into the 2D world of the running engine, created on first use as a module the engine
/// owns. World units are scene units. Layer masks have bit n for layer n; colliders use their own object's
/// layer. Queries see the transforms as they are now. Main thread only; with no engine they do nothing.
class Physics2D {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    /// (0, -9.81) by default; changing it wakes every body.
    static Vector2 Gravity();
    static void SetGravity(const Vector2& value);

    /// Stops (or restores) contacts between colliders on layers a and b, both ways.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// The nearest collider along the ray within `distance` whose layer is in `layerMask`. A ray that starts
    /// inside a shape does not hit that shape.
    static bool Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit,
                        float distance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = ALL_LAYERS, bool hitTriggers = true);
    /// Every enabled collider overlapping the circle, in the order of their instance ids.
    static std::vector<Collider2D*> OverlapCircle(const Vector2& center, float radius,
                                                  uint32_t layerMask = ALL_LAYERS, bool hitTriggers = true);
    /// Every enabled collider containing the point, in the order of their instance ids.
    static std::vector<Collider2D*> OverlapPoint(const Vector2& point, uint32_t layerMask = ALL_LAYERS,
                                                 bool hitTriggers = true);
};

/// Registers Rigidbody2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D and EdgeCollider2D.
void RegisterPhysics2DComponents();

}  // namespace engine
