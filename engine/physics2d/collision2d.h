// What 2D contact and trigger notices carry, and the listener interface components inherit to hear them.
#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One point of contact, as seen by the receiver: `normal` points from the other collider towards this one.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    /// Negative when the shapes overlap (world units).
    float separation = 0;
    Collider2D* thisCollider = nullptr;
    Collider2D* otherCollider = nullptr;
};

/// A contact between one collider of the receiver and one other collider. Pointers are valid only during
/// the notice.
struct Collision2D {
    /// The receiver's collider that touched.
    Collider2D* thisCollider = nullptr;
    /// The collider that was met.
    Collider2D* collider = nullptr;
    /// The body of the collider that was met, or nullptr for a static collider.
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    /// Velocity of the other body relative to the receiver's as they met, before the step resolved the
    /// contact (world units per second).
    Vector2 relativeVelocity;
    /// The contact points of this step; empty on exit.
    std::vector<ContactPoint2D> contacts;
};

/// Inherit besides Component to hear collisions and triggers of the 2D colliders on the component's object
/// and of every collider of the body on that object. Called on the main thread after each physics step, in
/// the order of the colliders' instance ids; only components that are active and enabled are called.
class CollisionListener2D {
public:
    virtual ~CollisionListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    /// Every step while the contact lasts, after the step of OnCollisionEnter2D.
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    /// `other` is the collider that entered, stays in or left a trigger of the receiver, or the trigger the
    /// receiver's collider entered.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
};

}  // namespace engine
