// A hinge joint: holds a body to another body (or to the world) at an anchor, turning about one axis.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector3.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

namespace physics3d {
struct JointSlot;
}

/// Put it on an object with a Rigidbody. The anchor and axis are in the object's local space; the
/// connected body (or the world when none) is held where it is when the joint is made, which happens
/// before the first physics step after the joint is enabled and again after changes. Angles in degrees;
/// Angle() is 0 in the pose the joint was made in. Owned by its object; main thread only.
class HingeJoint : public Component {
public:
    ~HingeJoint() override;

    const Vector3& Anchor() const { return anchor; }
    void SetAnchor(const Vector3& value);
    const Vector3& Axis() const { return axis; }
    void SetAxis(const Vector3& value);
    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    bool UseLimits() const { return useLimits; }
    /// Limits the turn from the made pose to [minDegrees, maxDegrees].
    void SetLimits(float minDegrees, float maxDegrees);
    void ClearLimits();
    float MinAngle() const { return minAngle; }
    float MaxAngle() const { return maxAngle; }
    /// The current turn about the axis from the made pose; 0 before the joint is made.
    float Angle() const;

    void OnEnable() override;
    void OnDisable() override;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("anchor", &HingeJoint::anchor)
            .Field("axis", &HingeJoint::axis)
            .Field("connectedBody", &HingeJoint::connectedBody)
            .Field("useLimits", &HingeJoint::useLimits)
            .Field("minAngle", &HingeJoint::minAngle)
            .Field("maxAngle", &HingeJoint::maxAngle);
    }

private:
    friend class PhysicsWorld3D;
    void MarkChanged();

    Vector3 anchor;
    Vector3 axis = Vector3::Right();
    Handle<Rigidbody> connectedBody;
    bool useLimits = false;
    float minAngle = 0;
    float maxAngle = 0;
    physics3d::JointSlot* slot = nullptr;
};

}  // namespace engine
