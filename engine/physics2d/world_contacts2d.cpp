// 2D contact and trigger notices: touching collider pairs of each step, compared with the step before.
#include "engine/core/game_object.h"
#include "engine/core/internal/pair_phases.h"
#include "engine/physics2d/internal/world_impl2d.h"

namespace engine {

using physics2d::ColliderSlot;
using physics2d::FromB2;
using physics2d::PairState;

namespace {

using Phase = PairPhase;

std::vector<CollisionListener2D*> ListenersOf(const Collider2D& collider) {
    std::vector<CollisionListener2D*> out;
    auto gather = [&out](const GameObject& object) {
        for (const auto& c : object.Components()) {
            auto* listener = dynamic_cast<CollisionListener2D*>(c.get());
            if (listener && c->IsActiveAndEnabled()) out.push_back(listener);
        }
    };
    gather(collider.GetGameObject());
    if (Rigidbody2D* body = collider.AttachedRigidbody()) {
        if (&body->GetGameObject() != &collider.GetGameObject()) gather(body->GetGameObject());
    }
    return out;
}

// The velocity a body had coming into the step, so a collision reports how hard it hit.
Vector2 VelocityOf(const Collider2D& collider) {
    Rigidbody2D* body = collider.AttachedRigidbody();
    return body && body->InternalSlot() ? body->InternalSlot()->velocityBefore : Vector2::Zero();
}

Collision2D ViewOf(Collider2D& self, Collider2D& other, const PairState& pair, bool flip, Phase phase) {
    Collision2D c;
    c.thisCollider = &self;
    c.collider = &other;
    c.rigidbody = other.AttachedRigidbody();
    c.gameObject = &other.GetGameObject();
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    if (phase == Phase::EXIT) return c;
    c.contacts = pair.points;
    for (ContactPoint2D& p : c.contacts) {
        p.thisCollider = &self;
        p.otherCollider = &other;
        if (flip) p.normal = -p.normal;
    }
    return c;
}

void Deliver(Phase phase, const PairState& pair) {
    Collider2D* a = pair.a.Get();
    Collider2D* b = pair.b.Get();
    if (!a || !b) return;  // one side was destroyed: nobody is left to tell about it
    const auto toA = ListenersOf(*a);
    const auto toB = ListenersOf(*b);
    if (pair.trigger) {
        for (auto* l : toA) {
            if (phase == Phase::ENTER) l->OnTriggerEnter2D(*b);
            if (phase == Phase::STAY) l->OnTriggerStay2D(*b);
            if (phase == Phase::EXIT) l->OnTriggerExit2D(*b);
        }
        for (auto* l : toB) {
            if (phase == Phase::ENTER) l->OnTriggerEnter2D(*a);
            if (phase == Phase::STAY) l->OnTriggerStay2D(*a);
            if (phase == Phase::EXIT) l->OnTriggerExit2D(*a);
        }
        return;
    }
    const auto notify = [phase](const std::vector<CollisionListener2D*>& to, const Collision2D& c) {
        for (auto* l : to) {
            if (phase == Phase::ENTER) l->OnCollisionEnter2D(c);
            if (phase == Phase::STAY) l->OnCollisionStay2D(c);
            if (phase == Phase::EXIT) l->OnCollisionExit2D(c);
        }
    };
    if (!toA.empty()) notify(toA, ViewOf(*a, *b, pair, false, phase));
    if (!toB.empty()) notify(toB, ViewOf(*b, *a, pair, true, phase));
}

}  // namespace

void PhysicsWorld2D::Impl::CollectPairs() {
    currentPairs.clear();
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        ColliderSlot* s0 = physics2d::SlotOf(contact->GetFixtureA());
        ColliderSlot* s1 = physics2d::SlotOf(contact->GetFixtureB());
        if (!s0 || !s1 || s0 == s1) continue;
        const bool firstIsA = s0->component->InstanceId() < s1->component->InstanceId();
        ColliderSlot* a = firstIsA ? s0 : s1;
        ColliderSlot* b = firstIsA ? s1 : s0;
        PairState& pair = currentPairs[{a->component->InstanceId(), b->component->InstanceId()}];
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (!pair.a) {
            pair.a = a->component;
            pair.b = b->component;
            pair.trigger = trigger;
        }
        if (trigger) continue;
        b2WorldManifold world2;
        contact->GetWorldManifold(&world2);
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            ContactPoint2D p;
            p.point = FromB2(world2.points[i]);
            // Box2D's normal points from fixture A to fixture B; ours from the other collider to `a`.
            p.normal = FromB2(firstIsA ? -world2.normal : world2.normal);
            p.separation = world2.separations[i];
            pair.points.push_back(p);
        }
    }
}

void PhysicsWorld2D::Impl::DeliverNotices() {
    // Both maps are ordered by the colliders' instance ids, so notices go out in a repeatable order.
    for (const auto& [phase, pair] : ComparePairs(previousPairs, currentPairs))
        Deliver(phase, *pair);
    previousPairs = std::move(currentPairs);
    currentPairs.clear();
}

}  // namespace engine
