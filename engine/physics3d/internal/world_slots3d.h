// Internal to the 3D physics library: the Bullet objects behind each body, collider and joint.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/hinge_joint.h"
#include "engine/physics3d/rigidbody.h"

namespace engine::physics3d {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Our quaternion and Bullet's use the same component order and composition rule.
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

struct BodySlot;
struct ColliderSlot;

/// A listener component and its CollisionListener3D side.
struct HeardBy {
    Component* component = nullptr;
    CollisionListener3D* listener = nullptr;
};

/// Hung on every Bullet collision object (user pointer) so filters and contacts find our side.
struct ObjectInfo {
    BodySlot* body = nullptr;        // the body this object is, or that owns this trigger
    ColliderSlot* single = nullptr;  // the collider when the object holds one shape (static or trigger)
    bool trigger = false;
    int layer = 0;
};

struct BodySlot {
    Rigidbody* component = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    /// Solid colliders in the order of the compound's children.
    std::vector<ColliderSlot*> colliders;
    /// The centre-of-mass frame relative to the object's position and rotation.
    btTransform principal = btTransform::getIdentity();
    /// Inertia about the principal axes for a mass of 1.
    btVector3 unitInertia{1, 1, 1};
    /// Linear velocity just before the last step: the speed of an impact, before the solver took it away.
    btVector3 velocityBefore{0, 0, 0};
    ObjectInfo info;
    uint64_t stamp = UINT64_MAX;
    uint32_t generation = 0;
    bool dirty = true;
    bool inWorld = false;
    bool kinematicInWorld = false;

    bool IsDynamic() const { return !component->IsKinematic(); }
};

struct ColliderSlot {
    Collider* component = nullptr;
    BodySlot* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    /// Its own collision object, when static or a trigger.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    /// Placement relative to the body's object, and the scale the shape was built for.
    Vector3 relativePosition;
    Quaternion relativeRotation;
    Vector3 builtScale;
    uint64_t stamp = UINT64_MAX;
    uint32_t shapeVersion = UINT32_MAX;
    int layer = -1;
    bool resolve = true;
    /// The listeners on its object and on its body's object (enabled or not, in component order), as found
    /// for the listener generation below; detaching the collider from its body forgets them.
    std::vector<HeardBy> heardBy;
    uint64_t listenedGeneration = UINT64_MAX;
};

struct JointSlot {
    HingeJoint* component = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    BodySlot* bodyA = nullptr;
    BodySlot* bodyB = nullptr;
    uint32_t generationA = 0;
    uint32_t generationB = 0;
    bool dirty = true;
    bool warned = false;
};

}  // namespace engine::physics3d
