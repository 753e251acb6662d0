// Contact and trigger notices: touching collider pairs of each step, compared with the step before.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/pair_phases.h"
#include "engine/physics3d/world_impl3d.h"

namespace engine {

using physics3d::ColliderSlot;
using physics3d::FromBt;
using physics3d::ObjectInfo;
using physics3d::PairState;

namespace {

// Bullet keeps contact points a little apart from the surface; closer than this counts as touching.
constexpr float TOUCH_DISTANCE = 0.01f;
// Bullet now and then drops a resting pair's manifold for one step and builds it anew; a pair that touched
// stays touching through that many steps without points while the two shapes' boxes still overlap.
constexpr int MAX_MISSING_STEPS = 2;

btCollisionObject* ObjectOf(const physics3d::ColliderSlot& slot) {
    if (slot.object) return slot.object.get();
    return slot.body ? slot.body->body.get() : nullptr;
}

bool BoxesOverlap(const physics3d::ColliderSlot& a, const physics3d::ColliderSlot& b) {
    const btCollisionObject* oa = ObjectOf(a);
    const btCollisionObject* ob = ObjectOf(b);
    const btBroadphaseProxy* pa = oa ? oa->getBroadphaseHandle() : nullptr;
    const btBroadphaseProxy* pb = ob ? ob->getBroadphaseHandle() : nullptr;
    return pa && pb && TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

using Phase = PairPhase;

// The listeners on the collider's object and on its body's object, active and enabled, in component order.
std::vector<CollisionListener3D*> ListenersOf(const Collider& collider) {
    std::vector<CollisionListener3D*> out;
    auto gather = [&out](const GameObject& object) {
        for (const auto& c : object.Components()) {
            auto* listener = dynamic_cast<CollisionListener3D*>(c.get());
            if (listener && c->IsActiveAndEnabled()) out.push_back(listener);
        }
    };
    gather(collider.GetGameObject());
    if (Rigidbody* body = collider.AttachedRigidbody()) {
        if (&body->GetGameObject() != &collider.GetGameObject()) gather(body->GetGameObject());
    }
    return out;
}

// The velocity a body had coming into the step, so a collision reports how hard it hit.
Vector3 VelocityOf(const Collider& collider) {
    Rigidbody* body = collider.AttachedRigidbody();
    return body && body->InternalSlot() ? FromBt(body->InternalSlot()->velocityBefore) : Vector3::Zero();
}

void Notify(Phase phase, const std::vector<CollisionListener3D*>& listeners, const Collision& collision) {
    for (CollisionListener3D* l : listeners) {
        if (phase == Phase::ENTER) l->OnCollisionEnter(collision);
        if (phase == Phase::STAY) l->OnCollisionStay(collision);
        if (phase == Phase::EXIT) l->OnCollisionExit(collision);
    }
}

void NotifyTrigger(Phase phase, const std::vector<CollisionListener3D*>& listeners, Collider& other) {
    for (CollisionListener3D* l : listeners) {
        if (phase == Phase::ENTER) l->OnTriggerEnter(other);
        if (phase == Phase::STAY) l->OnTriggerStay(other);
        if (phase == Phase::EXIT) l->OnTriggerExit(other);
    }
}

// One side's view of a collision; `flip` turns the points recorded for `a` round for `b`.
Collision ViewOf(Collider& self, Collider& other, const PairState& pair, bool flip, Phase phase) {
    Collision c;
    c.thisCollider = &self;
    c.collider = &other;
    c.rigidbody = other.AttachedRigidbody();
    c.gameObject = &other.GetGameObject();
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    if (phase == Phase::EXIT) return c;
    c.contacts = pair.points;
    for (ContactPoint& p : c.contacts) {
        p.thisCollider = &self;
        p.otherCollider = &other;
        if (flip) p.normal = -p.normal;
    }
    return c;
}

void Deliver(Phase phase, const PairState& pair) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;  // one side was destroyed: nobody is left to tell about it
    const auto toA = ListenersOf(*a);
    const auto toB = ListenersOf(*b);
    if (pair.trigger) {
        NotifyTrigger(phase, toA, *b);
        NotifyTrigger(phase, toB, *a);
        return;
    }
    if (!toA.empty()) Notify(phase, toA, ViewOf(*a, *b, pair, false, phase));
    if (!toB.empty()) Notify(phase, toB, ViewOf(*b, *a, pair, true, phase));
}

}  // namespace

ColliderSlot* PhysicsWorld3D::Impl::SlotAt(const btCollisionObject* object, int childIndex) const {
    const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    if (info->single) return info->single;
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderSlot*>(compound->getChildShape(childIndex)->getUserPointer());
}

void PhysicsWorld3D::Impl::CollectPairs() {
    currentPairs.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const auto* info0 = static_cast<const ObjectInfo*>(m->getBody0()->getUserPointer());
        const auto* info1 = static_cast<const ObjectInfo*>(m->getBody1()->getUserPointer());
        if (!info0 || !info1) continue;
        const bool trigger = info0->trigger || info1->trigger;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > (trigger ? 0.0f : TOUCH_DISTANCE)) continue;
            ColliderSlot* s0 = SlotAt(m->getBody0(), p.m_index0);
            ColliderSlot* s1 = SlotAt(m->getBody1(), p.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            const bool firstIsA = s0->component->InstanceId() < s1->component->InstanceId();
            ColliderSlot* a = firstIsA ? s0 : s1;
            ColliderSlot* b = firstIsA ? s1 : s0;
            PairState& pair = currentPairs[{a->component->InstanceId(), b->component->InstanceId()}];
            if (!pair.a) {
                pair.a = a->component;
                pair.b = b->component;
                pair.trigger = trigger;
            }
            if (trigger) continue;
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0; ours points from the other collider to `a`.
            cp.normal = FromBt(firstIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
            cp.separation = p.getDistance();
            pair.points.push_back(cp);
        }
    }
    for (const auto& [key, before] : previousPairs) {
        if (before.trigger || before.missing >= MAX_MISSING_STEPS || currentPairs.count(key)) continue;
        const Collider* a = before.a.Get();
        const Collider* b = before.b.Get();
        if (!a || !b || !a->slot || !b->slot || !BoxesOverlap(*a->slot, *b->slot)) continue;
        PairState kept = before;
        kept.points.clear();
        ++kept.missing;
        currentPairs.emplace(key, std::move(kept));
    }
}

void PhysicsWorld3D::Impl::DeliverNotices() {
    // Both maps are ordered by the colliders' instance ids, so notices go out in a repeatable order.
    for (const auto& [phase, pair] : ComparePairs(previousPairs, currentPairs))
        Deliver(phase, *pair);
    previousPairs = std::move(currentPairs);
    currentPairs.clear();
}

}  // namespace engine
