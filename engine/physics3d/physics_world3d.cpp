// The 3D world module: creation, component registration and the physics step.
#include "engine/physics3d/internal/physics_world3d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics3d/internal/world_impl3d.h"
#include "engine/picking/picking.h"

namespace engine {

using physics3d::BodySlot;
using physics3d::ColliderSlot;
using physics3d::JointSlot;

PhysicsWorld3D::Impl::Impl() {
    layerMasks.fill(0xFFFFFFFFu);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Steps are taken one at a time at the engine's fixed step; Bullet must not interpolate motion states.
    world.setSynchronizeAllMotionStates(false);
    // A bouncy surface bounces whatever it meets (Bullet would multiply the two values, so a bouncy ball
    // on a default floor would not bounce at all).
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return std::max(a->getRestitution(), b->getRestitution());
    };
}

PhysicsWorld3D::Impl::~Impl() {
    // Everything still in the Bullet world is taken out before the slots that own it go.
    for (auto& j : joints)
        DropJoint(*j);
    for (auto& c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->component->slot = nullptr;
    }
    for (auto& c : colliders)
        c->component->slot = nullptr;
    for (auto& j : joints)
        j->component->slot = nullptr;
    // The filter is a member that goes before the Bullet world does.
    world.getPairCache()->setOverlapFilterCallback(nullptr);
}

PhysicsWorld3D::PhysicsWorld3D() : impl(std::make_unique<Impl>()) {
    Picking::AddHitTester(this);
}

PhysicsWorld3D::~PhysicsWorld3D() {
    Picking::RemoveHitTester(this);
}

PhysicsWorld3D* PhysicsWorld3D::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<PhysicsWorld3D>() : nullptr;
}

PhysicsWorld3D* PhysicsWorld3D::Get() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (auto* found = e->FindModule<PhysicsWorld3D>()) return found;
    return &e->AddOwnedModule(std::make_unique<PhysicsWorld3D>());
}

void PhysicsWorld3D::OnPhysicsStep(float dt) {
    impl->Sync();
    // Only collision notices read the velocities bodies met with; without listeners there are none.
    if (CollisionListener3D::LiveCount() > 0) {
        for (auto& b : impl->bodies)
            b->velocityBefore = b->body ? b->body->getLinearVelocity() : btVector3(0, 0, 0);
    }
    // One Bullet step per engine step: no sub-steps, no interpolation.
    impl->BeginContinuous();
    impl->world.stepSimulation(dt, 0, dt);
    impl->ClampContinuous();
    impl->WriteBack();
    impl->CollectPairs();
    impl->DeliverNotices();
    // Moving bodies are drawn at the full frame rate; a world at rest lets the window idle.
    for (auto& b : impl->bodies) {
        if (b->body && !b->body->isStaticObject() && b->body->isActive() &&
            b->body->getLinearVelocity().length2() + b->body->getAngularVelocity().length2() > 0) {
            if (Engine* engine = Engine::Current()) engine->KeepFullRate();
            break;
        }
    }
}

void PhysicsWorld3D::Sync() {
    impl->Sync();
}

void PhysicsWorld3D::AddBody(Rigidbody& body) {
    if (body.slot) return;
    auto slot = std::make_unique<BodySlot>();
    slot->component = &body;
    slot->info.body = slot.get();
    body.slot = slot.get();
    impl->bodies.push_back(std::move(slot));
    // Colliders at and below the body may now belong to it.
    for (auto& c : impl->colliders)
        c->resolve = true;
}

void PhysicsWorld3D::RemoveBody(Rigidbody& body) {
    BodySlot* slot = body.slot;
    if (!slot) return;
    for (auto& j : impl->joints) {
        if (j->bodyA == slot || j->bodyB == slot) impl->DropJoint(*j);
    }
    for (auto& c : impl->colliders) {
        if (c->body == slot) impl->DetachCollider(*c);
        c->resolve = true;
    }
    if (slot->inWorld) impl->world.removeRigidBody(slot->body.get());
    body.slot = nullptr;
    std::erase_if(impl->bodies, [slot](const auto& b) { return b.get() == slot; });
}

void PhysicsWorld3D::PushBody(Rigidbody& body) {
    if (body.slot && body.slot->body) impl->ApplySettings(*body.slot);
}

void PhysicsWorld3D::AddCollider(Collider& collider) {
    if (collider.slot) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->component = &collider;
    slot->info.single = slot.get();
    collider.slot = slot.get();
    impl->colliders.push_back(std::move(slot));
}

void PhysicsWorld3D::RemoveCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot;
    if (!slot) return;
    impl->DetachCollider(*slot);
    collider.slot = nullptr;
    std::erase_if(impl->colliders, [slot](const auto& c) { return c.get() == slot; });
}

void PhysicsWorld3D::AddJoint(HingeJoint& joint) {
    if (joint.slot) return;
    auto slot = std::make_unique<JointSlot>();
    slot->component = &joint;
    joint.slot = slot.get();
    impl->joints.push_back(std::move(slot));
}

void PhysicsWorld3D::RemoveJoint(HingeJoint& joint) {
    JointSlot* slot = joint.slot;
    if (!slot) return;
    impl->DropJoint(*slot);
    joint.slot = nullptr;
    std::erase_if(impl->joints, [slot](const auto& j) { return j.get() == slot; });
}

Vector3 PhysicsWorld3D::Gravity() const {
    return physics3d::FromBt(impl->world.getGravity());
}

void PhysicsWorld3D::SetGravity(const Vector3& value) {
    impl->world.setGravity(physics3d::ToBt(value));
    // Bodies asleep under the old gravity would otherwise ignore the new one.
    for (auto& b : impl->bodies) {
        if (b->body && b->IsDynamic()) b->body->activate(true);
    }
}

void PhysicsWorld3D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("Physics", "IgnoreLayerCollision: layer out of range");
        return;
    }
    auto set = [&](int from, int to) {
        if (ignore) {
            impl->layerMasks[from] &= ~(1u << to);
        } else {
            impl->layerMasks[from] |= 1u << to;
        }
    };
    set(a, b);
    set(b, a);
    // Pairs found under the old matrix are dropped: re-entering the broadphase asks the filter again.
    std::vector<btCollisionObject*> all;
    btCollisionObjectArray& objects = impl->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        all.push_back(objects[i]);
    for (btCollisionObject* o : all)
        impl->Reenter(o);
}

bool PhysicsWorld3D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (impl->layerMasks[a] & (1u << b)) == 0;
}

}  // namespace engine
