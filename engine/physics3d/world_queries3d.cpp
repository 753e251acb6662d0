// Ray casts and sphere overlaps against the 3D world, filtered by the colliders' layers.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics3d/internal/world_impl3d.h"

namespace engine {

using physics3d::ColliderSlot;
using physics3d::FromBt;
using physics3d::ToBt;

namespace {

// Bullet needs a finite ray; nothing in a puzzle is this far away.
constexpr float LONGEST_RAY = 1e5f;

class NearestHit : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(const PhysicsWorld3D::Impl& world, uint32_t mask, bool triggers, const GameObject* only)
        : world(world), mask(mask), triggers(triggers), only(only) {}

    // Every object is offered to addSingleResult, which filters per collider (a compound's children may
    // sit on different layers).
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = world.SlotAt(r.m_collisionObject, child);
        if (!slot) return m_closestHitFraction;
        const Collider& c = *slot->component;
        if (!(mask & (1u << c.GetGameObject().Layer()))) return m_closestHitFraction;
        if (c.IsTrigger() && !triggers) return m_closestHitFraction;
        if (only && &c.GetGameObject() != only) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit = slot;
        return r.m_hitFraction;
    }

    const PhysicsWorld3D::Impl& world;
    uint32_t mask;
    bool triggers;
    const GameObject* only;
    btVector3 normal{0, 0, 0};
    ColliderSlot* hit = nullptr;
};

}  // namespace

bool PhysicsWorld3D::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                             bool hitTriggers, const GameObject* only) {
    if (!(maxDistance > 0)) return false;
    impl->Sync();
    const float length = std::min(maxDistance, LONGEST_RAY);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.GetPoint(length));
    NearestHit nearest(*impl, layerMask, hitTriggers, only);
    impl->world.rayTest(from, to, nearest);
    if (!nearest.hit) return false;
    Collider* c = nearest.hit->component;
    hit.distance = nearest.m_closestHitFraction * length;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = FromBt(nearest.normal.length2() > 0 ? nearest.normal.normalized() : nearest.normal);
    hit.collider = c;
    hit.rigidbody = c->AttachedRigidbody();
    hit.gameObject = &c->GetGameObject();
    return true;
}

std::vector<Collider*> PhysicsWorld3D::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                     bool hitTriggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    for (const auto& slot : impl->colliders) {
        Collider* c = slot->component;
        if (!(layerMask & (1u << c->GetGameObject().Layer()))) continue;
        if (c->IsTrigger() && !hitTriggers) continue;
        if (Vector3::Distance(c->ClosestPoint(center), center) <= radius) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

}  // namespace engine
