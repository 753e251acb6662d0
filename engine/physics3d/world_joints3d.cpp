// Hinge constraints: made from the joint component once its bodies are in the world, remade after changes.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/internal/world_impl3d.h"

namespace engine {

using physics3d::BodySlot;
using physics3d::JointSlot;
using physics3d::ToBt;

namespace {

BodySlot* SlotOf(const Rigidbody* body) {
    return body ? body->InternalSlot() : nullptr;
}

// A frame whose z axis is the hinge axis (Bullet hinges turn about their frames' z).
btMatrix3x3 AxisBasis(const btVector3& axis) {
    btVector3 x, y;
    btPlaneSpace1(axis, x, y);
    return btMatrix3x3(x.x(), y.x(), axis.x(), x.y(), y.y(), axis.y(), x.z(), y.z(), axis.z());
}

}  // namespace

void PhysicsWorld3D::Impl::DropJoint(JointSlot& slot) {
    if (slot.constraint) world.removeConstraint(slot.constraint.get());
    slot.constraint.reset();
    slot.bodyA = slot.bodyB = nullptr;
    slot.dirty = true;
}

void PhysicsWorld3D::Impl::RebuildJoint(JointSlot& slot) {
    HingeJoint& joint = *slot.component;
    BodySlot* a = SlotOf(joint.GetComponent<Rigidbody>());
    BodySlot* b = SlotOf(joint.ConnectedBody());
    const bool current = slot.constraint && !slot.dirty && a == slot.bodyA && b == slot.bodyB &&
                         a->generation == slot.generationA && (!b || b->generation == slot.generationB);
    if (current) return;
    DropJoint(slot);
    if (!joint.GetComponent<Rigidbody>() && !slot.warned) {
        Log::Warning("Physics",
                     joint.GetGameObject().Path() + ": a HingeJoint needs a Rigidbody on its object");
        slot.warned = true;
    }
    if (!a || !a->body || (joint.ConnectedBody() && (!b || !b->body))) return;
    const Transform& t = joint.GetTransform();
    const Quaternion inverse = Quaternion::Inverse(t.Rotation());
    const Vector3 anchor = inverse * (t.TransformPoint(joint.Anchor()) - t.Position());
    btVector3 axis = ToBt(inverse * t.TransformDirection(joint.Axis()));
    if (axis.length2() < 1e-10f) axis = btVector3(1, 0, 0);
    axis.normalize();
    const btTransform objectFrame(AxisBasis(axis), ToBt(anchor));
    const btTransform frameA = a->principal.inverse() * objectFrame;
    if (b) {
        const btTransform frameB =
            b->body->getWorldTransform().inverse() * a->body->getWorldTransform() * frameA;
        slot.constraint = std::make_unique<btHingeConstraint>(*a->body, *b->body, frameA, frameB);
    } else {
        slot.constraint = std::make_unique<btHingeConstraint>(*a->body, frameA);
    }
    if (joint.UseLimits()) {
        slot.constraint->setLimit(joint.MinAngle() * Mathf::DEG2RAD, joint.MaxAngle() * Mathf::DEG2RAD);
    }
    world.addConstraint(slot.constraint.get(), true);
    a->body->activate(true);
    slot.bodyA = a;
    slot.bodyB = b;
    slot.generationA = a->generation;
    slot.generationB = b ? b->generation : 0;
    slot.dirty = false;
}

}  // namespace engine
