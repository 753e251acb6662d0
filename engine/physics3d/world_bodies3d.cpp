// Bodies in Bullet: their compound shapes and centre of mass, settings, placement and writing back.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/internal/world_impl3d.h"

namespace engine {

using physics3d::BodySlot;
using physics3d::ColliderSlot;
using physics3d::FromBt;
using physics3d::ToBt;

// A body's shape is the compound of its solid colliders, laid out about the centre of mass. Sets the
// body's principal frame and unit inertia to match.
std::unique_ptr<btCompoundShape> PhysicsWorld3D::Impl::BuildCompound(BodySlot& slot) {
    std::sort(slot.colliders.begin(), slot.colliders.end(), [](const ColliderSlot* a, const ColliderSlot* b) {
        return a->component->InstanceId() < b->component->InstanceId();
    });
    const int n = static_cast<int>(slot.colliders.size());
    btCompoundShape layout(false, n);
    btAlignedObjectArray<btScalar> masses;
    float total = 0;
    for (ColliderSlot* c : slot.colliders) {
        layout.addChildShape(btTransform(ToBt(c->relativeRotation), ToBt(c->relativePosition)),
                             c->shape.get());
        masses.push_back(physics3d::ShapeVolume(c->component->Describe(), c->builtScale));
        total += masses[masses.size() - 1];
    }
    btVector3 unitInertia(0.4f, 0.4f, 0.4f);
    slot.principal.setIdentity();
    if (n > 0) {
        // Mass follows volume; calculatePrincipalAxisTransform wants the masses summing to the total (1).
        for (int i = 0; i < n; ++i)
            masses[i] = total > 0 ? masses[i] / total : 1.0f / static_cast<float>(n);
        layout.calculatePrincipalAxisTransform(&masses[0], slot.principal, unitInertia);
    }
    auto compound = std::make_unique<btCompoundShape>(true, n);
    const btTransform toPrincipal = slot.principal.inverse();
    for (int i = 0; i < n; ++i)
        compound->addChildShape(toPrincipal * layout.getChildTransform(i), layout.getChildShape(i));
    // Keep a usable inertia for bodies that are points or flat (a single thin box).
    for (int k = 0; k < 3; ++k)
        slot.unitInertia[k] = std::max(unitInertia[k], 1e-4f);
    return compound;
}

void PhysicsWorld3D::Impl::RebuildBody(BodySlot& slot) {
    Rigidbody& rb = *slot.component;
    if (slot.inWorld) world.removeRigidBody(slot.body.get());
    slot.inWorld = false;
    auto compound = BuildCompound(slot);
    if (!slot.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, compound.get(),
                                                      slot.unitInertia * rb.mass);
        slot.body = std::make_unique<btRigidBody>(info);
        slot.body->setUserPointer(&slot.info);
        slot.body->setSleepingThresholds(0.05f, 0.05f);
        slot.body->setLinearVelocity(ToBt(rb.pendingVelocity));
        slot.body->setAngularVelocity(ToBt(rb.pendingAngularVelocity * Mathf::DEG2RAD));
    } else {
        slot.body->setCollisionShape(compound.get());
    }
    slot.compound = std::move(compound);
    const btTransform pose = ObjectFrame(rb.GetTransform()) * slot.principal;
    slot.body->setWorldTransform(pose);
    slot.body->setInterpolationWorldTransform(pose);
    slot.info.layer = rb.GetGameObject().Layer();
    ApplySettings(slot);
    world.addRigidBody(slot.body.get());
    slot.inWorld = true;
    slot.stamp = rb.GetTransform().ChangeStamp();
    slot.dirty = false;
    ++slot.generation;
}

// Code moved the body's object (or an object above it): a kinematic body is driven there, a dynamic one
// is teleported there and keeps its velocity.
void PhysicsWorld3D::Impl::MoveBody(BodySlot& slot) {
    const Transform& t = slot.component->GetTransform();
    const btTransform pose = ObjectFrame(t) * slot.principal;
    slot.body->setWorldTransform(pose);
    if (slot.IsDynamic()) {
        slot.body->setInterpolationWorldTransform(pose);
        slot.body->activate(true);
    } else {
        movedFixed.push_back(slot.body.get());
    }
    slot.stamp = t.ChangeStamp();
    aabbsStale = true;
}

// Kinematic bodies have no mass for the solver and never sleep; dynamic ones get their mass back.
void PhysicsWorld3D::Impl::ApplyMotionKind(BodySlot& slot) {
    const Rigidbody& rb = *slot.component;
    btRigidBody& body = *slot.body;
    if (rb.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        // Starts the kinematic motion from where the body is, so it gets no velocity from the switch.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        return;
    }
    body.setCollisionFlags(body.getCollisionFlags() &
                           ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    body.setMassProps(rb.mass, slot.unitInertia * rb.mass);
    if (slot.kinematicInWorld) {
        // The velocity Bullet derived from the kinematic motion belongs to whatever carried the body; a
        // body let go starts from rest.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
}

void PhysicsWorld3D::Impl::ApplySettings(BodySlot& slot) {
    const Rigidbody& rb = *slot.component;
    btRigidBody& body = *slot.body;
    // Bullet sorts objects into static and moving ones as they enter: a switch re-enters the body.
    const bool reenter = slot.inWorld && slot.kinematicInWorld != rb.isKinematic;
    if (reenter) world.removeRigidBody(&body);
    ApplyMotionKind(slot);
    body.updateInertiaTensor();
    body.setDamping(physics3d::DragToDamping(rb.drag), physics3d::DragToDamping(rb.angularDrag));
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const uint32_t f = rb.Constraints();
    const auto free = [f](uint32_t flag) { return f & flag ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(Rigidbody::FREEZE_POSITION_X), free(Rigidbody::FREEZE_POSITION_Y),
                                   free(Rigidbody::FREEZE_POSITION_Z)));
    body.setAngularFactor(btVector3(free(Rigidbody::FREEZE_ROTATION_X), free(Rigidbody::FREEZE_ROTATION_Y),
                                    free(Rigidbody::FREEZE_ROTATION_Z)));
    if (!slot.colliders.empty()) physics3d::ApplyMaterial(body, *slot.colliders.front()->component);
    const float sweep =
        rb.continuousCollision && slot.compound ? physics3d::ContinuousCollisionRadius(*slot.compound) : 0.0f;
    body.setCcdMotionThreshold(sweep);
    body.setCcdSweptSphereRadius(sweep);
    if (reenter) world.addRigidBody(&body);
    slot.kinematicInWorld = rb.isKinematic;
}

// Bodies resting on a static collider or kinematic body that code moved must notice it is gone.
void PhysicsWorld3D::Impl::WakeTouching(const std::vector<const btCollisionObject*>& moved) {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const bool aMoved = std::find(moved.begin(), moved.end(), a) != moved.end();
        const bool bMoved = std::find(moved.begin(), moved.end(), b) != moved.end();
        if (aMoved) const_cast<btCollisionObject*>(b)->activate(true);
        if (bMoved) const_cast<btCollisionObject*>(a)->activate(true);
    }
}

void PhysicsWorld3D::Impl::WriteBack() {
    for (auto& b : bodies) {
        if (!b->inWorld || !b->IsDynamic() || !b->body->isActive()) continue;
        Transform& t = b->component->GetTransform();
        const btTransform pose = b->body->getWorldTransform() * b->principal.inverse();
        const Vector3 position = FromBt(pose.getOrigin());
        const Quaternion rotation = Quaternion::Normalize(FromBt(pose.getRotation()));
        if (Transform* parent = t.Parent()) {
            t.SetLocalPositionAndRotation(parent->InverseTransformPoint(position),
                                          Quaternion::Inverse(parent->Rotation()) * rotation);
        } else {
            t.SetLocalPositionAndRotation(position, rotation);
        }
        b->stamp = t.ChangeStamp();
        // The body's own colliders moved with it; that is no change to their layout.
        for (ColliderSlot* c : b->colliders)
            c->stamp = c->component->GetTransform().ChangeStamp();
    }
}

}  // namespace engine
