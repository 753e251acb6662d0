// The 2D physics world: an engine module that keeps Box2D in step with the objects' components.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/picking/pointer_hit_tester.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// Owned by the engine (created on first use by Get). Components register as they are enabled and leave as
/// they are disabled. Each physics step: synchronise from the transforms, step Box2D, write dynamic bodies
/// back, then deliver contact and trigger notices. It answers pointer rays (registered with Picking while it
/// lives). Main thread only.
class PhysicsWorld2D : public EngineModule, public PointerHitTester {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    /// The world of the running engine, created on first use; nullptr when no engine runs.
    static PhysicsWorld2D* Get();
    /// The world of the running engine if it was created; never creates one.
    static PhysicsWorld2D* Find();

    void OnPhysicsStep(float dt) override;
    /// Meets the ray with the z = 0 plane and picks the collider containing that point whose object is
    /// nearest the viewer (smallest z; the newest object among equals). Reports the collider's object and,
    /// when its body is on another object, that object as `hit.body`.
    bool Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) override;
    /// Meets the ray with the z = 0 plane and tells whether a collider on `object` itself contains that
    /// point.
    bool RaycastObject(const Ray& ray, GameObject& object, PointerHit& hit) override;
    /// Brings Box2D up to date with the components and transforms; run before every step and query.
    void Sync();

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    /// Applies the body's type, mass and gravity scale to Box2D.
    void PushBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    Vector2 Gravity() const;
    void SetGravity(const Vector2& value);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit, float distance,
                 uint32_t layerMask, bool hitTriggers);
    std::vector<Collider2D*> OverlapCircle(const Vector2& center, float radius, uint32_t layerMask,
                                           bool hitTriggers);
    std::vector<Collider2D*> OverlapPoint(const Vector2& point, uint32_t layerMask, bool hitTriggers);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
