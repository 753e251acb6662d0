// The 3D physics world: an engine module that keeps Bullet in step with the objects' components.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics3d/physics3d.h"
#include "engine/picking/pointer_hit_tester.h"

namespace engine {

class Collider;
class HingeJoint;
class Rigidbody;

/// Owned by the engine (created on first use by Get). Components register themselves as they are enabled
/// and leave as they are disabled. Each physics step: synchronise from the transforms, step Bullet, write
/// dynamic bodies back, then deliver contact and trigger notices. It answers pointer rays (registered with
/// Picking while it lives), so touch notices reach objects with colliders. Main thread only.
class PhysicsWorld3D : public EngineModule, public PointerHitTester {
public:
    PhysicsWorld3D();
    ~PhysicsWorld3D() override;

    /// The world of the running engine, created on first use; nullptr when no engine runs.
    static PhysicsWorld3D* Get();
    /// The world of the running engine if it was created; never creates one.
    static PhysicsWorld3D* Find();

    void OnPhysicsStep(float dt) override;
    /// Reports the hit collider's object and, when its body is on another object, that object as `hit.body`
    /// (a touched stroke piece names the stroke).
    bool Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) override;
    /// The nearest collider of `object` itself on the ray, triggers included.
    bool RaycastObject(const Ray& ray, GameObject& object, PointerHit& hit) override;
    /// Brings Bullet up to date with the components and transforms; run before every step and query.
    void Sync();

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Applies the body's settings (mass, drag, kinematic, constraints, gravity) to Bullet.
    void PushBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);

    Vector3 Gravity() const;
    void SetGravity(const Vector3& value);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// `only`, when given, limits the cast to the colliders on that object.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers,
                 const GameObject* only = nullptr);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                         bool hitTriggers);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
