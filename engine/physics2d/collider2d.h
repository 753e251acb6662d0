// The base of 2D colliders: shapes in the z = 0 plane, solid or triggers, part of the nearest body above
// them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

class Rigidbody2D;

namespace physics2d {
struct ColliderSlot;

/// The kind and measures of a 2D shape in its object's local space (before scale), offset included.
struct ShapeDesc {
    enum class Kind { BOX, CIRCLE, POLYGON, EDGE };
    Kind kind = Kind::BOX;
    Vector2 offset;
    Vector2 size = Vector2::One();
    float radius = 0.5f;
    /// Polygon outline (any simple polygon, either winding) or edge chain.
    std::vector<Vector2> points;
};
}  // namespace physics2d

/// A 2D collider belongs to the nearest enabled Rigidbody2D on its object or above it (as fixtures placed
/// relative to that body); without one it is static. Objects may be moved, rotated about z, scaled in x and
/// y or re-parented at any time: the change is picked up before the next step or query. World units are
/// scene units. Owned by its object; main thread only.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    const Vector2& Offset() const { return offset; }
    void SetOffset(const Vector2& value);

    /// The body this collider is part of, or nullptr when it is static (or not in the world).
    Rigidbody2D* AttachedRigidbody() const;
    /// True when the world point lies inside the shape (edges have no inside).
    bool OverlapPoint(const Vector2& point) const;
    virtual physics2d::ShapeDesc Describe() const = 0;
    uint32_t ShapeVersion() const { return shapeVersion; }
    /// Internal to the physics library.
    physics2d::ColliderSlot* InternalSlot() const { return slot; }

    void OnEnable() override;
    void OnDisable() override;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
    }

protected:
    void MarkShapeChanged() { ++shapeVersion; }

    bool isTrigger = false;
    Vector2 offset;

private:
    friend class PhysicsWorld2D;
    physics2d::ColliderSlot* slot = nullptr;
    uint32_t shapeVersion = 0;
};

}  // namespace engine
