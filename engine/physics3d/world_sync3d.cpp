// Keeping Bullet in step with the components: colliders, bodies and their placement, before and after steps.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/internal/world_impl3d.h"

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
        PlaceInBody(slot, *owner);
    } else {
        SyncColliderObject(slot);
        if (layer != slot.layer && slot.layer >= 0) Reenter(slot.object.get());
    }
    slot.stamp = t.ChangeStamp();
    slot.shapeVersion = c.ShapeVersion();
    slot.layer = layer;
    slot.resolve = false;
}

// A solid collider of a body is a child of its compound, placed relative to the body's object; moving it
// there rebuilds the compound.
void PhysicsWorld3D::Impl::PlaceInBody(ColliderSlot& slot, BodySlot& owner) {
    const Transform& t = slot.component->GetTransform();
    const Transform& bt = owner.component->GetTransform();
    const Quaternion inverse = Quaternion::Inverse(bt.Rotation());
    const Vector3 position = inverse * (t.TransformPoint(slot.component->Center()) - bt.Position());
    const Quaternion rotation = inverse * t.Rotation();
    if (!Near(position, slot.relativePosition) || !Near(rotation, slot.relativeRotation)) {
        slot.relativePosition = position;
        slot.relativeRotation = rotation;
        owner.dirty = true;
    }
}

// A static collider or a trigger is its own Bullet object, placed where its transform says.
void PhysicsWorld3D::Impl::SyncColliderObject(ColliderSlot& slot) {
    const Transform& t = slot.component->GetTransform();
    const btTransform pose(ToBt(t.Rotation()), ToBt(t.TransformPoint(slot.component->Center())));
    if (slot.object) physics3d::ApplyMaterial(*slot.object, *slot.component);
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
        physics3d::ApplyMaterial(*slot.object, *slot.component);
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
    slot.listenedGeneration = UINT64_MAX;
}

}  // namespace engine
