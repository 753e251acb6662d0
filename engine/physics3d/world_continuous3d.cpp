// Continuous collision for bodies that ask for it: a step that would carry a body through something is cut
// short where a sphere swept along its path first meets it. Bullet sweeps only convex bodies itself, and
// ours are always compounds.
#include "engine/physics3d/internal/world_impl3d.h"

namespace engine {

using physics3d::BodySlot;

namespace {

/// The nearest solid object the swept sphere meets while moving toward it, skipping the body itself,
/// triggers and pairs the layer matrix keeps apart.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(btRigidBody& me, const btVector3& from, const btVector3& to,
                  btOverlapFilterCallback& filter)
        : ClosestConvexResultCallback(from, to), me(me), motion(to - from), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &me || !other->hasContactResponse()) return false;
        return filter.needBroadphaseCollision(proxy, me.getBroadphaseHandle());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces the body is leaving or sliding along do not stop it.
        if (normal.dot(motion) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    btRigidBody& me;
    btVector3 motion;
    btOverlapFilterCallback& filter;
};

}  // namespace

void PhysicsWorld3D::Impl::BeginContinuous() {
    continuousStarts.clear();
    for (auto& b : bodies) {
        BodySlot& slot = *b;
        if (slot.inWorld && slot.IsDynamic() && slot.body->getCcdSweptSphereRadius() > 0)
            continuousStarts.emplace_back(&slot, slot.body->getWorldTransform().getOrigin());
    }
}

void PhysicsWorld3D::Impl::ClampContinuous() {
    for (auto& [slot, from] : continuousStarts) {
        btRigidBody& body = *slot->body;
        const btTransform end = body.getWorldTransform();
        const btVector3 to = end.getOrigin();
        const btScalar threshold = body.getCcdMotionThreshold();
        if ((to - from).length2() <= threshold * threshold) continue;
        btSphereShape sphere(body.getCcdSweptSphereRadius());
        SweepCallback hit(body, from, to, filter);
        world.convexSweepTest(&sphere, btTransform(end.getBasis(), from), end, hit);
        if (!hit.hasHit() || hit.m_closestHitFraction >= 1) continue;
        // The contact itself is solved by the next step, from where the body first met the obstacle.
        btTransform clamped(end.getBasis(), from.lerp(to, hit.m_closestHitFraction));
        body.setWorldTransform(clamped);
        body.setInterpolationWorldTransform(clamped);
    }
    continuousStarts.clear();
}

}  // namespace engine
