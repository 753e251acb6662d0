// HingeJoint: settings that mark the constraint for remaking, and the current angle.
#include "engine/physics3d/hinge_joint.h"

#include "engine/math/mathf.h"
#include "engine/physics3d/internal/physics_world3d.h"
#include "engine/physics3d/internal/world_slots3d.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

HingeJoint::~HingeJoint() {
    if (slot) {
        if (auto* world = PhysicsWorld3D::Find()) world->RemoveJoint(*this);
    }
}

void HingeJoint::OnEnable() {
    if (auto* world = PhysicsWorld3D::Get()) world->AddJoint(*this);
}

void HingeJoint::OnDisable() {
    if (auto* world = PhysicsWorld3D::Find()) world->RemoveJoint(*this);
}

void HingeJoint::MarkChanged() {
    if (slot) slot->dirty = true;
}

void HingeJoint::SetAnchor(const Vector3& value) {
    anchor = value;
    MarkChanged();
}

void HingeJoint::SetAxis(const Vector3& value) {
    axis = value;
    MarkChanged();
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody = body;
    MarkChanged();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    useLimits = true;
    minAngle = minDegrees < maxDegrees ? minDegrees : maxDegrees;
    maxAngle = minDegrees < maxDegrees ? maxDegrees : minDegrees;
    MarkChanged();
}

void HingeJoint::ClearLimits() {
    useLimits = false;
    MarkChanged();
}

float HingeJoint::Angle() const {
    if (!slot || !slot->constraint) return 0;
    return slot->constraint->getHingeAngle() * Mathf::RAD2DEG;
}

}  // namespace engine
