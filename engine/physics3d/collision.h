// What 3D contact and trigger notices carry, and the listener interface components inherit to hear them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point of contact, as seen by the receiver: `normal` points from the other collider towards this one.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    /// Negative when the shapes overlap (world units).
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A contact between one collider of the receiver and one other collider. Pointers are valid only during
/// the notice; keep a Handle to hold on to them.
struct Collision {
    /// The receiver's collider that touched (for a compound body: which child).
    Collider* thisCollider = nullptr;
    /// The collider that was met.
    Collider* collider = nullptr;
    /// The body the other collider belongs to, or nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    /// Velocity of the other body relative to the receiver's as they met, before the step resolved the
    /// contact (world units per second).
    Vector3 relativeVelocity;
    /// The contact points of this step; empty on exit.
    std::vector<ContactPoint> contacts;
};

/// Inherit besides Component to hear collisions and triggers of the colliders on the component's object,
/// and of every collider of the body on that object. Called on the main thread after each physics step,
/// in the order of the colliders' instance ids; only components that are active and enabled are called.
/// Listeners added to objects that had none, while their collider already touches something, hear that
/// contact enter at the next step; an exit goes only to a side that had listeners in the step before.
class CollisionListener3D {
public:
    CollisionListener3D() { Counted(1); }
    CollisionListener3D(const CollisionListener3D&) { Counted(1); }
    CollisionListener3D& operator=(const CollisionListener3D&) = default;
    virtual ~CollisionListener3D() { Counted(-1); }
    virtual void OnCollisionEnter(const Collision&) {}
    /// Every step while the contact lasts, after the step of OnCollisionEnter.
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    /// `other` is the collider that entered, stays in or left a trigger of the receiver, or the trigger the
    /// receiver's collider entered.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// How many listeners exist (enabled or not); the world gathers no pairs while there are none.
    static int64_t LiveCount() { return live; }
    /// Grows whenever a listener is made or goes, so the world knows when to look for listeners afresh.
    static uint64_t Generation() { return generation; }

private:
    static void Counted(int64_t change) {
        live += change;
        ++generation;
    }
    static inline int64_t live = 0;
    static inline uint64_t generation = 0;
};

}  // namespace engine
