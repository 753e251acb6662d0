// The base of 3D colliders: a shape on an object, solid or a trigger, part of the nearest body above it.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Rigidbody;

namespace physics3d {
struct ColliderSlot;

/// The kind and measures of a collider's shape in its object's local space (before scale).
struct ShapeDesc {
    enum class Kind { BOX, SPHERE, CAPSULE };
    Kind kind = Kind::BOX;
    Vector3 center;
    Vector3 size = Vector3::One();
    float radius = 0.5f;
    float height = 2;
    /// Capsule axis: 0 x, 1 y, 2 z.
    int axis = 1;
};
}  // namespace physics3d

/// A collider belongs to the nearest enabled Rigidbody on its object or above it; without one it is static.
/// A collider's object may be moved, scaled or re-parented at any time: the change is picked up before the
/// next physics step or query. Enabling and disabling the component adds it to and removes it from the
/// world. Owned by its object; main thread only.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    /// The shape's centre in the object's local space.
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);

    /// Surface material. Friction: 0 slides freely, 1 grips (combined with the other surface's as the
    /// product). Bounciness: 0 keeps nothing of the impact speed, 1 keeps all of it (the larger of the two
    /// surfaces' values counts). A body uses the material of its first collider (lowest instance id).
    float Friction() const { return friction; }
    void SetFriction(float value);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    /// The body this collider is part of, or nullptr when it is static (or not in the world).
    Rigidbody* AttachedRigidbody() const;
    /// The point of the shape nearest to `worldPoint` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& worldPoint) const;
    /// The shape and measures for the physics world.
    virtual physics3d::ShapeDesc Describe() const = 0;
    /// Grows whenever the shape's measures or trigger flag change.
    uint32_t ShapeVersion() const { return shapeVersion; }

    void OnEnable() override;
    void OnDisable() override;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("isTrigger", &Collider::isTrigger)
            .Field("center", &Collider::center)
            .Field("friction", &Collider::friction)
            .Field("bounciness", &Collider::bounciness);
    }

protected:
    void MarkShapeChanged() { ++shapeVersion; }

    bool isTrigger = false;
    Vector3 center;
    float friction = 0.5f;
    float bounciness = 0;

private:
    friend struct physics3d::ColliderSlot;
    friend class PhysicsWorld3D;
    physics3d::ColliderSlot* slot = nullptr;
    uint32_t shapeVersion = 0;
};

}  // namespace engine
