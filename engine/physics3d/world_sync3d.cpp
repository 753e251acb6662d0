// Keeping Bullet in step with the components: colliders, bodies and their placement, before and after steps.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/world_impl3d.h"

namespace engine {

using physics3d::BodySlot;
using physics3d::ColliderSlot;
using physics3d::FromBt;
using physics3d::ToBt;

namespace {

Vector3 AbsScale(const Vector3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

bool Near(const Vector3& a, const Vector3& b) {
    return Vector3::Approximately(a, b, 1e-5f);
}

// Moving a pose by this little is float noise from recomputing it, not a change to act on.
bool Near(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Approximately(a, b, 1e-5f);
}

}  // namespace

btTransform PhysicsWorld3D::Impl::ObjectFrame(const Transform& transform) const {
    return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

physics3d::BodySlot* PhysicsWorld3D::Impl::OwnerOf(const Collider& collider) const {
    for (const GameObject* at = &collider.GetGameObject(); at; at = at->Parent()) {
        for (const auto& c : at->Components()) {
            auto* body = dynamic_cast<const Rigidbody*>(c.get());
            if (body && body->slot) return body->slot;
        }
    }
    return nullptr;
}

void PhysicsWorld3D::Impl::Reenter(btCollisionObject* object) {
    if (btRigidBody* body = btRigidBody::upcast(object)) {
        world.removeRigidBody(body);
        world.addRigidBody(body);
    } else {
        world.removeCollisionObject(object);
        world.addCollisionObject(object);
    }
}

void PhysicsWorld3D::Impl::Sync() {
    movedFixed.clear();
    for (auto& c : colliders)
        SyncCollider(*c);
    for (auto& b : bodies) {
        const Transform& t = b->component->GetTransform();
        if (b->dirty) {
            RebuildBody(*b);
        } else if (t.ChangeStamp() != b->stamp) {
            MoveBody(*b);
        }
        const int layer = b->component->GetGameObject().Layer();
        if (layer != b->info.layer) {
            b->info.layer = layer;
            if (b->inWorld) Reenter(b->body.get());
        }
    }
    for (auto& j : joints)
        RebuildJoint(*j);
    if (!movedFixed.empty()) WakeTouching(movedFixed);
    if (aabbsStale) {
        world.updateAabbs();
        aabbsStale = false;
    }
}

void PhysicsWorld3D::Impl::SyncCollider(ColliderSlot& slot) {
    Collider& c = *slot.component;
    const Transform& t = c.GetTransform();
    const int layer = c.GetGameObject().Layer();
    if (!slot.resolve && t.ChangeStamp() == slot.stamp && c.ShapeVersion() == slot.shapeVersion &&
        layer == slot.layer)
        return;
    BodySlot* owner = OwnerOf(c);
    const bool solid = owner && !c.IsTrigger();
    const bool wasSolid = slot.body && !slot.object && slot.shape;
    const Vector3 scale = AbsScale(t.LossyScale());
    const bool reshape =
        !slot.shape || c.ShapeVersion() != slot.shapeVersion || !Near(scale, slot.builtScale);
    if (reshape || owner != slot.body || solid != wasSolid) {
        DetachCollider(slot);
        if (reshape) {
            slot.shape = physics3d::MakeShape(c.Describe(), scale);
            slot.shape->setUserPointer(&slot);
            slot.builtScale = scale;
        }
        slot.body = owner;
        if (solid) {
            owner->colliders.push_back(&slot);
            owner->dirty = true;
        }
    }
    slot.info.body = owner;
    slot.info.trigger = c.IsTrigger();
    slot.info.layer = layer;
    if (solid) {
        const Transform& bt = owner->component->GetTransform();
        const Quaternion inverse = Quaternion::Inverse(bt.Rotation());
        const Vector3 position = inverse * (t.TransformPoint(c.Center()) - bt.Position());
        const Quaternion rotation = inverse * t.Rotation();
        if (!Near(position, slot.relativePosition) || !Near(rotation, slot.relativeRotation)) {
            slot.relativePosition = position;
            slot.relativeRotation = rotation;
            owner->dirty = true;
        }
    } else {
        SyncColliderObject(slot);
        if (layer != slot.layer && slot.layer >= 0) Reenter(slot.object.get());
    }
    slot.stamp = t.ChangeStamp();
    slot.shapeVersion = c.ShapeVersion();
    slot.layer = layer;
    slot.resolve = false;
}

// A static collider or a trigger is its own Bullet object, placed where its transform says.
void PhysicsWorld3D::Impl::SyncColliderObject(ColliderSlot& slot) {
    const Transform& t = slot.component->GetTransform();
    const btTransform pose(ToBt(t.Rotation()), ToBt(t.TransformPoint(slot.component->Center())));
    if (!slot.object) {
        slot.object = std::make_unique<btCollisionObject>();
        slot.object->setCollisionShape(slot.shape.get());
        slot.object->setUserPointer(&slot.info);
        if (slot.component->IsTrigger()) {
            // Triggers never push; kept awake so a sleeping body inside still counts as inside.
            slot.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                           btCollisionObject::CF_KINEMATIC_OBJECT);
            slot.object->setActivationState(DISABLE_DEACTIVATION);
        }
        slot.object->setWorldTransform(pose);
        world.addCollisionObject(slot.object.get());
        return;
    }
    slot.object->setWorldTransform(pose);
    if (!slot.component->IsTrigger()) movedFixed.push_back(slot.object.get());
    aabbsStale = true;
}

void PhysicsWorld3D::Impl::DetachCollider(ColliderSlot& slot) {
    if (slot.object) {
        world.removeCollisionObject(slot.object.get());
        slot.object.reset();
    }
    if (slot.body) {
        auto& list = slot.body->colliders;
        if (std::erase(list, &slot) > 0) {
            // The compound must not keep pointing at a shape that may go before the body is rebuilt.
            if (slot.body->compound) slot.body->compound->removeChildShape(slot.shape.get());
            slot.body->dirty = true;
        }
        slot.body = nullptr;
    }
    slot.info.body = nullptr;
    slot.resolve = true;
}

// A body's shape is the compound of its solid colliders, laid out about the centre of mass.
void PhysicsWorld3D::Impl::RebuildBody(BodySlot& slot) {
    Rigidbody& rb = *slot.component;
    if (slot.inWorld) world.removeRigidBody(slot.body.get());
    slot.inWorld = false;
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
        const float v = physics3d::ShapeVolume(c->component->Describe(), c->builtScale);
        masses.push_back(v);
        total += v;
    }
    btVector3 unitInertia(0.4f, 0.4f, 0.4f);
    slot.principal.setIdentity();
    if (n > 0) {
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
        unitInertia[k] = std::max(unitInertia[k], 1e-4f);
    slot.unitInertia = unitInertia;
    if (!slot.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, compound.get(),
                                                      unitInertia * rb.mass);
        slot.body = std::make_unique<btRigidBody>(info);
        slot.body->setUserPointer(&slot.info);
        slot.body->setSleepingThresholds(0.05f, 0.05f);
        slot.body->setLinearVelocity(ToBt(rb.pendingVelocity));
        slot.body->setAngularVelocity(ToBt(rb.pendingAngularVelocity * (Mathf::DEG2RAD)));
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

void PhysicsWorld3D::Impl::ApplySettings(BodySlot& slot) {
    Rigidbody& rb = *slot.component;
    btRigidBody& body = *slot.body;
    const bool reenter = slot.inWorld && slot.kinematicInWorld != rb.isKinematic;
    if (reenter) world.removeRigidBody(&body);
    if (rb.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        // Starts the kinematic motion from where the body is, so it gets no velocity from the switch.
        body.setInterpolationWorldTransform(body.getWorldTransform());
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                            btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setMassProps(rb.mass, slot.unitInertia * rb.mass);
        if (slot.kinematicInWorld) {
            // The velocity Bullet derived from the kinematic motion belongs to whatever carried the body;
            // a body let go starts from rest.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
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
    body.setLinearFactor(btVector3(f & Rigidbody::FREEZE_POSITION_X ? 0 : 1,
                                   f & Rigidbody::FREEZE_POSITION_Y ? 0 : 1,
                                   f & Rigidbody::FREEZE_POSITION_Z ? 0 : 1));
    body.setAngularFactor(btVector3(f & Rigidbody::FREEZE_ROTATION_X ? 0 : 1,
                                    f & Rigidbody::FREEZE_ROTATION_Y ? 0 : 1,
                                    f & Rigidbody::FREEZE_ROTATION_Z ? 0 : 1));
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
