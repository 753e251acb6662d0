// Contact and trigger notices: touching collider pairs of each step, compared with the step before.
#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/internal/pair_phases.h"
#include "engine/physics3d/internal/world_impl3d.h"

namespace engine {

using physics3d::ColliderSlot;
using physics3d::FromBt;
using physics3d::ObjectInfo;
using physics3d::PairState;
using physics3d::Touch;
using physics3d::TouchRun;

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
void GatherListeners(const Collider& collider, std::vector<CollisionListener3D*>& out) {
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

}  // namespace

void PhysicsWorld3D::Impl::ViewOf(Collider& self, Collider& other, const PairState& pair, bool flip,
                                  Phase phase) {
    Collision& c = view;
    c.thisCollider = &self;
    c.collider = &other;
    c.rigidbody = other.AttachedRigidbody();
    c.gameObject = &other.GetGameObject();
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    c.contacts.clear();
    if (phase == Phase::EXIT) return;
    c.contacts.assign(pair.points.begin(), pair.points.end());
    for (ContactPoint& p : c.contacts) {
        p.thisCollider = &self;
        p.otherCollider = &other;
        if (flip) p.normal = -p.normal;
    }
}

void PhysicsWorld3D::Impl::ActiveListeners(const Collider& collider,
                                           std::vector<CollisionListener3D*>& out) const {
    out.clear();
    ColliderSlot* slot = collider.slot;
    if (!slot) {
        // Out of the world since the pair was found (its exit): look at its objects afresh.
        GatherListeners(collider, out);
        return;
    }
    for (const physics3d::HeardBy& h : HeardBy(*slot)) {
        if (h.component->IsActiveAndEnabled()) out.push_back(h.listener);
    }
}

void PhysicsWorld3D::Impl::Deliver(const PairState& pair, Phase phaseA, bool hearA, Phase phaseB,
                                   bool hearB) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;  // one side was destroyed: nobody is left to tell about it
    // Both sides' listeners are found before either hears, as a listener may switch others off.
    toA.clear();
    toB.clear();
    if (hearA) ActiveListeners(*a, toA);
    if (hearB) ActiveListeners(*b, toB);
    if (pair.trigger) {
        NotifyTrigger(phaseA, toA, *b);
        NotifyTrigger(phaseB, toB, *a);
        return;
    }
    if (!toA.empty()) {
        ViewOf(*a, *b, pair, false, phaseA);
        Notify(phaseA, toA, view);
    }
    if (!toB.empty()) {
        ViewOf(*b, *a, pair, true, phaseB);
        Notify(phaseB, toB, view);
    }
}

ColliderSlot* PhysicsWorld3D::Impl::SlotAt(const btCollisionObject* object, int childIndex) const {
    const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    if (info->single) return info->single;
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderSlot*>(compound->getChildShape(childIndex)->getUserPointer());
}

const std::vector<physics3d::HeardBy>& PhysicsWorld3D::Impl::HeardBy(ColliderSlot& slot) const {
    const uint64_t generation = CollisionListener3D::Generation();
    if (slot.listenedGeneration == generation) return slot.heardBy;
    slot.heardBy.clear();
    const auto gather = [&slot](const GameObject& object) {
        for (const auto& c : object.Components()) {
            if (auto* listener = dynamic_cast<CollisionListener3D*>(c.get()))
                slot.heardBy.push_back({c.get(), listener});
        }
    };
    const GameObject& own = slot.component->GetGameObject();
    gather(own);
    if (slot.body) {
        const GameObject& bodyObject = slot.body->component->GetGameObject();
        if (&bodyObject != &own) gather(bodyObject);
    }
    slot.listenedGeneration = generation;
    return slot.heardBy;
}

// Only pairs a listener could hear are gathered: their points go into one reused list, which is sorted by
// pair (keeping Bullet's order within a pair) and grouped into this step's pairs.
void PhysicsWorld3D::Impl::CollectPairs() {
    currentPairs.count = 0;
    touches.clear();
    runs.clear();
    if (CollisionListener3D::LiveCount() == 0) return;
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
            if (HeardBy(*s0).empty() && HeardBy(*s1).empty()) continue;
            const bool firstIsA = s0->component->InstanceId() < s1->component->InstanceId();
            Touch& t = touches.emplace_back();
            t.a = firstIsA ? s0 : s1;
            t.b = firstIsA ? s1 : s0;
            t.key = {t.a->component->InstanceId(), t.b->component->InstanceId()};
            t.trigger = trigger;
            const auto index = static_cast<uint32_t>(touches.size() - 1);
            if (runs.empty() || runs.back().key != t.key || runs.back().end != index) {
                runs.push_back({t.key, index, index + 1});
            } else {
                ++runs.back().end;
            }
            if (trigger) continue;
            t.point.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0; ours points from the other collider to `a`.
            t.point.normal = FromBt(firstIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
            t.point.separation = p.getDistance();
        }
    }
    // By pair, and within a pair in the order of the walk, so its points keep the order Bullet gave them.
    std::sort(runs.begin(), runs.end(), [](const TouchRun& x, const TouchRun& y) {
        return x.key != y.key ? x.key < y.key : x.begin < y.begin;
    });
    // The pairs of the step before that found no points now are walked alongside, in the same key order,
    // so the ones kept through a rebuilt manifold land in order without a sort.
    auto before = previousPairs.begin();
    const auto beforeEnd = previousPairs.end();
    for (size_t r = 0; r < runs.size();) {
        const Touch& first = touches[runs[r].begin];
        for (; before != beforeEnd && before->first < first.key; ++before)
            KeepIfRebuilt(before->second);
        if (before != beforeEnd && before->first == first.key) ++before;
        PairState& pair = currentPairs.Add(first.key);
        pair.key = first.key;
        pair.a = first.a->component;
        pair.b = first.b->component;
        pair.trigger = first.trigger;
        pair.heardA = !HeardBy(*first.a).empty();
        pair.heardB = !HeardBy(*first.b).empty();
        pair.missing = 0;
        for (; r < runs.size() && runs[r].key == first.key; ++r) {
            for (uint32_t i = runs[r].begin; i < runs[r].end; ++i) {
                if (!touches[i].trigger) pair.points.push_back(touches[i].point);
            }
        }
    }
    for (; before != beforeEnd; ++before)
        KeepIfRebuilt(before->second);
}

// A pair whose manifold Bullet rebuilt this step has no points for a step or two while the shapes still
// overlap: it stays touching for up to MAX_MISSING_STEPS steps instead of flickering out and back in.
void PhysicsWorld3D::Impl::KeepIfRebuilt(const PairState& before) {
    if (before.trigger || before.missing >= MAX_MISSING_STEPS) return;
    const Collider* a = before.a.Get();
    const Collider* b = before.b.Get();
    if (!a || !b || !a->slot || !b->slot || !BoxesOverlap(*a->slot, *b->slot)) return;
    PairState& pair = currentPairs.Add(before.key);
    pair.key = before.key;
    pair.a = before.a;
    pair.b = before.b;
    pair.trigger = false;
    pair.heardA = before.heardA;
    pair.heardB = before.heardB;
    pair.missing = before.missing + 1;
}

void PhysicsWorld3D::Impl::DeliverNotices() {
    // Both lists are ordered by the colliders' instance ids, so notices go out in a repeatable order.
    auto before = previousPairs.begin();
    for (const auto& [phase, pair] : ComparePairs(previousPairs, currentPairs)) {
        Phase phaseA = phase;
        Phase phaseB = phase;
        if (phase == Phase::STAY) {
            // The walk is in key order, so the pair's record from the step before is at or after `before`.
            while (before->first < pair->key)
                ++before;
            if (!before->second.heardA) phaseA = Phase::ENTER;
            if (!before->second.heardB) phaseB = Phase::ENTER;
        }
        Deliver(*pair, phaseA, pair->heardA, phaseB, pair->heardB);
    }
    std::swap(previousPairs, currentPairs);
}

}  // namespace engine
